/*
 * Prints one print option without the window. runCommandLine parses the arguments, answers --help
 * and --version, refuses stray arguments and hands the rest to runOption. runOption checks each
 * argument against the chosen option and returns a usage exit at the first bad one. It then loads
 * the picture, address file and folder the arguments name and runs the job to a PDF file or the
 * system printer. While the job runs, CommandLinePrompts stands in for its message and input
 * boxes, and its refused and needs-window flags decide the exit code. startRequest and
 * asksForTextOnly let startup choose between the window and this path.
 */
#include "shell/commandline.h"

#include "designers/designerwindows.h"
#include "jobs/addressfile.h"
#include "jobs/jobrunner.h"
#include "jobs/labeljobs.h"
#include "jobs/jobtargets.h"
#include "jobs/mainstate.h"
#include "layouts/charts/calendars.h"
#include "layouts/labels/photos.h"
#include "output/pagedevice.h"
#include "output/prompts.h"
#include "pictures/contactsheets.h"
#include "pictures/pictureloader.h"
#include "shell/catalogue.h"
#include "shell/mainwindow.h"
#include "shell/picturerefusal.h"
#include "version.h"

#include <QCommandLineParser>
#include <QDate>
#include <QDialog>
#include <QFileInfo>
#include <QTextStream>

#include <deque>
#include <optional>

namespace vello {
namespace {

// Job texts separate lines with CR LF, while a terminal wants LF alone. Example: "a\r\nb" becomes
// "a\nb". The text is taken by value, so replace changes only the copy.
QString plainLines(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The job's message boxes and input boxes, answered from the arguments.
class CommandLinePrompts final : public Prompts {
public:
    CommandLinePrompts(int option, std::deque<QString> answers, QTextStream &out, QTextStream &err)
        : option_(option), answers_(std::move(answers)), out_(out), err_(err)
    {
    }

    // Information and untyped messages go to standard output. Every other icon goes to the error
    // stream, and only an Error marks the run refused. A warning is therefore reported, but the
    // run can still end in success.
    void message(const QString &, const QString &text, PromptIcon icon) override
    {
        if (icon == PromptIcon::Information || icon == PromptIcon::None) {
            out_ << plainLines(text) << Qt::endl;
            return;
        }
        err_ << plainLines(text) << Qt::endl;
        if (icon == PromptIcon::Error)
            refused_ = true;
    }

    // Answers are used in the order runOption queued them: the --price value first, then the
    // --number value. A question with nothing left to answer it is printed with a hint and marks
    // the run refused.
    std::optional<QString> input(const QString &prompt, const QString &, const QString &) override
    {
        if (!answers_.empty()) {
            QString answer = answers_.front();
            answers_.pop_front();
            return answer;
        }
        err_ << QStringLiteral("Printoptie %1 vraagt: \"%2\"\nGeef het antwoord met --price of --number.")
                    .arg(option_)
                    .arg(prompt)
             << Qt::endl;
        refused_ = true;
        return std::nullopt;
    }

    // A field that holds fewer characters than the answer would print less
    // than was given: refused rather than cut.
    std::optional<QString> inputWithLimit(const QString &prompt, const QString &title,
                                          const QString &defaultText, int maxLength) override
    {
        std::optional<QString> answer = input(prompt, title, defaultText);
        // A maxLength of 0 or less means no limit. Example: with a limit of 10, an
        // eleven-character price is refused, where the window's field would have cut it.
        if (answer && maxLength > 0 && answer->size() > maxLength) {
            err_ << QStringLiteral("Het antwoord \"%1\" is langer dan %2 tekens.").arg(*answer).arg(maxLength)
                 << Qt::endl;
            refused_ = true;
            return std::nullopt;
        }
        return answer;
    }

    // No dialog is ever shown; each one is rejected at once. The explanation is printed only for
    // the first dialog, so a job that opens several windows reports once. The needsWindow flag
    // later makes runOption return kExitNeedsWindow.
    int runDialog(QDialog &) override
    {
        if (!needsWindow_)
            err_ << QStringLiteral("Printoptie %1 vraagt om invoer in een venster en kan alleen\n"
                                   "vanuit het programmavenster worden afgedrukt.")
                        .arg(option_)
                 << Qt::endl;
        needsWindow_ = true;
        return QDialog::Rejected;
    }

    bool refused() const { return refused_; }
    bool needsWindow() const { return needsWindow_; }

private:
    int option_;
    std::deque<QString> answers_;
    QTextStream &out_;
    QTextStream &err_;
    bool refused_ = false;
    bool needsWindow_ = false;
};

// The full option set of the command line. Options given a value name take one value; the rest are
// flags. asksForTextOnly and runCommandLine each build a fresh copy, so both parsers accept
// exactly the same arguments.
struct Arguments {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")}};
    QCommandLineOption option{QStringLiteral("option"), {}, QStringLiteral("N")};
    QCommandLineOption pdf{QStringLiteral("pdf"), {}, QStringLiteral("FILE")};
    QCommandLineOption print{QStringLiteral("print")};
    QCommandLineOption picture{QStringLiteral("picture"), {}, QStringLiteral("FILE")};
    QCommandLineOption month{QStringLiteral("month"), {}, QStringLiteral("M")};
    QCommandLineOption year{QStringLiteral("year"), {}, QStringLiteral("Y")};
    QCommandLineOption number{QStringLiteral("number"), {}, QStringLiteral("N")};
    QCommandLineOption price{QStringLiteral("price"), {}, QStringLiteral("P")};
    QCommandLineOption decimal{QStringLiteral("decimal")};
    QCommandLineOption start{QStringLiteral("start"), {}, QStringLiteral("N")};
    QCommandLineOption addresses{QStringLiteral("addresses"), {}, QStringLiteral("FILE")};
    QCommandLineOption folder{QStringLiteral("folder"), {}, QStringLiteral("MAP")};
    QCommandLineOption fit{QStringLiteral("fit"), {}, QStringLiteral("MODE")};

    void addTo(QCommandLineParser &parser) const
    {
        parser.addOptions({help, version, option, pdf, print, picture, month, year, number, price,
                           decimal, start, addresses, folder, fit});
    }
};

int runOption(const QCommandLineParser &parser, const Arguments &args, QTextStream &out,
              QTextStream &err)
{
    bool isNumber = false;
    // toInt fails on anything that is not a whole number, and the range check refuses 0 and values
    // above kLastOption. Example: "50" or "abc" is a usage error.
    const int option = parser.value(args.option).toInt(&isNumber);
    if (!isNumber || option < 1 || option > kLastOption) {
        err << QStringLiteral("--option vraagt een printoptie van 1 tot en met %1.").arg(kLastOption)
            << Qt::endl;
        return kExitUsage;
    }
    const bool toPdf = parser.isSet(args.pdf);
    // Exactly one destination is required: both flags together, or neither, is a usage error.
    if (toPdf == parser.isSet(args.print)) {
        err << QStringLiteral("Kies --pdf BESTAND of --print.") << Qt::endl;
        return kExitUsage;
    }

    // The first label of a part-used sheet.
    int first = 1;
    if (parser.isSet(args.start)) {
        // Options without a label sheet give 0 cells, so --start is refused for them. For the
        // others the cell count is the highest label that --start may name.
        const int cells = sheetCells(option);
        if (cells == 0) {
            err << QStringLiteral("--start geldt alleen voor de etiketvellen (opties 8, 9, 10, 12, 13, 14 "
                                  "en 47).")
                << Qt::endl;
            return kExitUsage;
        }
        bool isStart = false;
        first = parser.value(args.start).toInt(&isStart);
        if (!isStart || first < 1 || first > cells) {
            err << QStringLiteral("--start vraagt voor printoptie %1 een etiket van 1 tot en met %2.")
                       .arg(option)
                       .arg(cells)
                << Qt::endl;
            return kExitUsage;
        }
    }
    // Only option 10 prints addresses from a file; any other option rejects --addresses.
    if (parser.isSet(args.addresses) && option != 10) {
        err << QStringLiteral("--addresses geldt alleen voor printoptie 10.") << Qt::endl;
        return kExitUsage;
    }
    // Starts at January, the default the help text promises. A value calendarMonthName cannot map
    // is a usage error; a mapped one replaces the default.
    QString month = QStringLiteral("Januari");
    if (parser.isSet(args.month)) {
        const std::optional<QString> named = calendarMonthName(parser.value(args.month));
        if (!named) {
            err << QStringLiteral("--month vraagt een maand: Januari tot en met December (hoofdletters\n"
                                  "of kleine letters) of een getal van 1 tot en met 12.")
                << Qt::endl;
            return kExitUsage;
        }
        month = *named;
    }
    QString folder;
    // Only the folder-printing options have a contact-sheet kind, and these need --folder naming
    // an existing directory. A folder without a single matching file gives a refusal exit, not a
    // usage exit, because the arguments themselves were well formed. The folder is made absolute
    // before it is stored in the state.
    if (const std::optional<ContactSheetKind> kind = contactSheetKindFor(option)) {
        if (!parser.isSet(args.folder)) {
            err << QStringLiteral("Printoptie %1 drukt de plaatjes van een map af: geef --folder MAP.")
                       .arg(option)
                << Qt::endl;
            return kExitUsage;
        }
        const QFileInfo given(parser.value(args.folder));
        if (!given.isDir()) {
            err << QStringLiteral("--folder: de map \"%1\" bestaat niet.").arg(parser.value(args.folder))
                << Qt::endl;
            return kExitUsage;
        }
        folder = given.absoluteFilePath();
        if (contactSheetFiles(folder, *kind).isEmpty()) {
            err << (*kind == ContactSheetKind::Icons
                        ? QStringLiteral("De map \"%1\" bevat geen icons (ICO).")
                        : QStringLiteral("De map \"%1\" bevat geen plaatjes (JPG, GIF, BMP...)."))
                       .arg(folder)
                << Qt::endl;
            return kExitRefused;
        }
    } else if (parser.isSet(args.folder)) {
        err << QStringLiteral("--folder hoort bij de printopties 28 en 41.") << Qt::endl;
        return kExitUsage;
    }
    // The document is a file that appears whole: standard output, a pipe or
    // a device cannot take it that way (the page device refuses the latter).
    if (toPdf && (parser.value(args.pdf).isEmpty() || parser.value(args.pdf) == QLatin1String("-"))) {
        err << QStringLiteral("--pdf vraagt de naam van een bestand (geen \"-\" voor de "
                              "standaarduitvoer).")
            << Qt::endl;
        return kExitUsage;
    }
    // Stretch unless --fit is given. fitFromName gives nothing for an unknown name, which the
    // check below turns into a usage error.
    std::optional<PictureFit> fit = PictureFit::Stretch;
    if (parser.isSet(args.fit))
        fit = fitFromName(parser.value(args.fit));
    if (!fit) {
        err << QStringLiteral("--fit vraagt stretch, crop of fit.") << Qt::endl;
        return kExitUsage;
    }

    // The queue order decides which value answers which question: a job that asks for a price and
    // then a number gets --price first.
    std::deque<QString> answers;
    if (parser.isSet(args.price))
        answers.push_back(parser.value(args.price));
    if (parser.isSet(args.number))
        answers.push_back(parser.value(args.number));
    CommandLinePrompts answering(option, std::move(answers), out, err);
    // Declared after answering, so it is destroyed before the object it refers to.
    const PromptsScope scope(answering);
    // The same windows as in the program, so a job that opens one is caught
    // by runDialog() above and told that it needs the window.
    useDesignerWindows();

    MainState state;
    state.optie = option;
    state.sheetFolder = folder;
    state.placement.fit = *fit;
    // A crop needs the slot limits, which keep extra pixels for cutting. Otherwise a photo
    // layout's own place bounds the kept pixels. Example: a place of 15480 x 15525 twips keeps at
    // most 3225 x 3235 pixels at 300 ppi, the figures in pictureloader.h. A picture that cannot be
    // loaded ends the run as refused, before any page device exists.
    if (parser.isSet(args.picture)) {
        const QString path = parser.value(args.picture);
        // Only a cut photo needs pixels beyond those its rectangles print; a
        // photo layout's own rectangles are known, so nothing is kept to be
        // scaled down again.
        PictureLimits limits = *fit == PictureFit::Crop ? slotPictureLimits() : PictureLimits{};
        if (const auto place = photoLayoutPlaceTwips(option); place && *fit != PictureFit::Crop)
            limits.maxKept = printedPixels(*place);
        const PictureLoadResult loaded = readPictureFile(path, limits);
        if (!loaded.ok()) {
            // A missing file is named by its full path, so the user sees where the program looked.
            // Other refusals name only the file.
            showPictureRefusal(loaded, loaded.error == PictureLoadError::Missing
                                           ? path
                                           : QFileInfo(path).fileName());
            return kExitRefused;
        }
        state.picture1 = loaded.picture;
        state.fotoGeladen = true;
    }

    // Addresses from a file print one to a label, without the address window.
    if (parser.isSet(args.addresses)) {
        const AddressFile file = readAddressFile(parser.value(args.addresses));
        if (!file.ok()) {
            err << plainLines(file.error) << Qt::endl;
            return kExitRefused;
        }
        // Nobody to ask: the overlong lines are named and printed as they are.
        if (const std::vector<int> longOnes = addressesWithLongLines(file.addresses);
            !longOnes.empty())
            err << plainLines(longLinesMessage(file.addresses, longOnes)) << Qt::endl
                << QStringLiteral("De adressen worden toch afgedrukt.") << Qt::endl;
        state.adresLijst = file.addresses;
    }

    // A PDF file gets the margins the device reports for the printer. The handler prints the
    // printer and job id once the printing system has taken the job.
    PageDevice dev;
    if (toPdf)
        dev.usePdfFile(parser.value(args.pdf), printerMarginsTwips(dev));
    else
        dev.useSystemPrinter();
    // A script learns where its pages went and which job to follow.
    dev.setJobTakenHandler([&out](const PageDevice::TakenJob &job) {
        out << jobTakenText(job.printer, job.jobId) << Qt::endl;
    });
    JobInputs inputs{dev, state};
    // The main window's starting values where an argument gives none.
    inputs.maandTekst = month;
    inputs.jaarTekst = parser.isSet(args.year) ? parser.value(args.year)
                                               : QString::number(QDate::currentDate().year());
    inputs.etiketTekst = parser.isSet(args.number) ? parser.value(args.number) : QStringLiteral("1");
    inputs.hexadecimaal = !parser.isSet(args.decimal);
    inputs.beginEtiket = first;

    // The page count before the job, so a job that ends released but without a page can be told
    // apart below.
    const int before = dev.pagesPrinted();
    // With its addresses given, option 10 has nothing left to ask.
    const JobResult result =
        runJob(inputs, state.adresLijst.empty() ? Answers::Ask : Answers::Given);
    // The checks run in a fixed order, so a job that both needed a window and was refused exits
    // with 3, not 1. Only a released job that added at least one page gives 0.
    if (answering.needsWindow())
        return kExitNeedsWindow;
    if (answering.refused())
        return kExitRefused;
    if (result != JobResult::Released) {
        // A preparation that ends silently in the window (a price of more
        // than ten characters, for one) still owes a script its reason.
        err << QStringLiteral("Printoptie %1 is afgebroken: er is niets afgedrukt.").arg(option)
            << Qt::endl;
        return kExitRefused;
    }
    if (dev.pagesPrinted() == before) {
        err << QStringLiteral("Printoptie %1 geeft hier geen pagina.").arg(option) << Qt::endl;
        return kExitRefused;
    }
    return kExitOk;
}

} // namespace

// A path that does not exist gets the missing-picture message, a folder opens the picture browser
// there, and anything else is loaded as if it were dropped on the window.
void loadStartPicture(Main &window, const QString &path)
{
    // "Open with" is a drop on the window that comes with the start; a
    // folder opens the browser there.
    const QFileInfo info(path);
    if (!info.exists())
        showMissingPicture(path);
    else if (info.isDir())
        window.openPictureFolder(path);
    else
        window.openDropped(path);
}

// An empty list returns the default request. Exactly one argument not starting with a dash is a
// path to open, so "photo.jpg" gives {false, "photo.jpg"}. Any other list, such as "-x" or two
// paths, gives {true} with no path. A single file name that begins with a dash therefore cannot be
// opened this way.
StartRequest startRequest(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return {};
    // "Open with": one path, which may itself begin with anything but a dash.
    if (arguments.size() == 1 && !arguments.front().startsWith(QLatin1Char('-')))
        return {false, arguments.front()};
    return {true, {}};
}

// Kept by hand in step with Arguments, kLastOption, the option checks in runOption and the exit
// codes.
QString commandLineHelp()
{
    return QStringLiteral(
        "Gebruik: vellomat [PLAATJE | MAP]\n"
        "         vellomat --option N (--pdf BESTAND | --print) [invoer]\n"
        "\n"
        "Zonder argumenten opent Vellomat zijn venster; met een plaatje als enig\n"
        "argument laadt het venster dat plaatje bij de start; met een map als enig\n"
        "argument opent Vellomat het Bestands Menu in die map.\n"
        "\n"
        "  --option N         printoptie 1 tot en met 49\n"
        "  --pdf BESTAND      schrijf de pagina's als PDF-bestand\n"
        "  --print            stuur de pagina's naar de standaardprinter\n"
        "\n"
        "Invoer, waar de printoptie die vraagt:\n"
        "  --picture BESTAND  de foto, het plaatje of het icon (BMP, JPEG, GIF, ICO...)\n"
        "  --month MAAND      de maand van de verjaardagskalender: januari...december\n"
        "                     of 1...12 (standaard januari)\n"
        "  --year JAAR        het jaar van de jaarkalenders, 1...9999 (standaard dit jaar)\n"
        "  --folder MAP       de map waarvan optie 28 de foto's en optie 41 de icons afdrukt\n"
        "  --number N         het etiketnummer, of het getal van de tafel (optie 48)\n"
        "  --price PRIJS      de prijs van de prijsetiketten, maximaal 10 tekens\n"
        "  --decimal          het kleurenpalet met decimale in plaats van hexadecimale waarden\n"
        "  --start N          begin bij etiket N van een deels gebruikt vel (opties 8, 9,\n"
        "                     10, 12, 13, 14 en 47)\n"
        "  --addresses BESTAND  adressen uit een CSV- of vCard-bestand, één per etiket,\n"
        "                     21 per vel (optie 10)\n"
        "  --fit MODE         hoe een foto zijn vak vult: stretch (uitrekken, standaard),\n"
        "                     crop (bijsnijden) of fit (passend, de rest wit)\n"
        "\n"
        "De kalenders worden hier altijd met de voettekst afgedrukt; het venster\n"
        "volgt de voettekst-instelling.\n"
        "\n"
        "  -h, --help         deze tekst\n"
        "  -v, --version      het versienummer\n"
        "\n"
        "Uitkomst: 0 gelukt, 1 geweigerd of mislukt (de reden staat op de\n"
        "foutuitvoer), 2 verkeerde argumenten, 3 de printoptie vraagt om een venster\n"
        "(optie 10 zonder --addresses, 11, 29 en 39).\n");
}

// QCommandLineParser::parse skips the first element as the program name, hence the prepended
// "vellomat". With single-dash words read as long options, "-help" works like "--help". A parse
// error returns false, leaving runCommandLine to report it.
bool asksForTextOnly(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const Arguments args;
    args.addTo(parser);
    return parser.parse(QStringList{QStringLiteral("vellomat")} + arguments)
        && (parser.isSet(args.help) || parser.isSet(args.version));
}

int runCommandLine(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const Arguments args;
    args.addTo(parser);
    // Unknown options and missing values fail here and give a usage exit.
    if (!parser.parse(QStringList{QStringLiteral("vellomat")} + arguments)) {
        err << parser.errorText() << Qt::endl
            << QStringLiteral("Zie vellomat --help.") << Qt::endl;
        return kExitUsage;
    }
    // Help is answered before version and before every other check, so "--help --option 99" only
    // prints the help.
    if (parser.isSet(args.help)) {
        out << commandLineHelp() << Qt::flush;
        return kExitOk;
    }
    if (parser.isSet(args.version)) {
        out << QStringLiteral("Vellomat %1").arg(QString::fromLatin1(kVellomatVersion)) << Qt::endl;
        return kExitOk;
    }
    // The parser takes no positional arguments at all, so any word without an option is refused
    // with the words listed.
    if (!parser.positionalArguments().isEmpty()) {
        err << QStringLiteral("Onbekend argument: %1\nZie vellomat --help.")
                   .arg(parser.positionalArguments().join(QLatin1Char(' ')))
            << Qt::endl;
        return kExitUsage;
    }
    if (!parser.isSet(args.option)) {
        err << QStringLiteral("Geef een printoptie met --option N.\nZie vellomat --help.") << Qt::endl;
        return kExitUsage;
    }
    return runOption(parser, args, out, err);
}

} // namespace vello

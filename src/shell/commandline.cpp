#include "shell/commandline.h"

#include "designers/designerwindows.h"
#include "jobs/jobrunner.h"
#include "jobs/jobtargets.h"
#include "jobs/mainstate.h"
#include "output/pagedevice.h"
#include "output/prompts.h"
#include "pictures/pictureloader.h"
#include "shell/catalogue.h"
#include "shell/mainwindow.h"
#include "shell/picturerefusal.h"
#include "version.h"

#include <QCommandLineParser>
#include <QDialog>
#include <QFileInfo>
#include <QTextStream>

#include <deque>
#include <optional>

namespace vello {
namespace {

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
        if (answer && maxLength > 0 && answer->size() > maxLength) {
            err_ << QStringLiteral("Het antwoord \"%1\" is langer dan %2 tekens.").arg(*answer).arg(maxLength)
                 << Qt::endl;
            refused_ = true;
            return std::nullopt;
        }
        return answer;
    }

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
    QCommandLineOption fit{QStringLiteral("fit"), {}, QStringLiteral("MODE")};

    void addTo(QCommandLineParser &parser) const
    {
        parser.addOptions({help, version, option, pdf, print, picture, month, year, number, price,
                           decimal, fit});
    }
};

int runOption(const QCommandLineParser &parser, const Arguments &args, QTextStream &out,
              QTextStream &err)
{
    bool isNumber = false;
    const int option = parser.value(args.option).toInt(&isNumber);
    if (!isNumber || option < 1 || option > kLastOption) {
        err << QStringLiteral("--option vraagt een printoptie van 1 tot en met %1.").arg(kLastOption)
            << Qt::endl;
        return kExitUsage;
    }
    const bool toPdf = parser.isSet(args.pdf);
    if (toPdf == parser.isSet(args.print)) {
        err << QStringLiteral("Kies --pdf BESTAND of --print.") << Qt::endl;
        return kExitUsage;
    }

    std::optional<PictureFit> fit = PictureFit::Stretch;
    if (parser.isSet(args.fit))
        fit = fitFromName(parser.value(args.fit));
    if (!fit) {
        err << QStringLiteral("--fit vraagt stretch, crop of fit.") << Qt::endl;
        return kExitUsage;
    }

    std::deque<QString> answers;
    if (parser.isSet(args.price))
        answers.push_back(parser.value(args.price));
    if (parser.isSet(args.number))
        answers.push_back(parser.value(args.number));
    CommandLinePrompts answering(option, std::move(answers), out, err);
    const PromptsScope scope(answering);
    // The same windows as in the program, so a job that opens one is caught
    // by runDialog() above and told that it needs the window.
    useDesignerWindows();

    MainState state;
    state.optie = option;
    state.placement.fit = *fit;
    if (parser.isSet(args.picture)) {
        const QString path = parser.value(args.picture);
        const PictureLoadResult loaded = readPictureFile(path, slotPictureLimits());
        if (!loaded.ok()) {
            showPictureRefusal(loaded, QFileInfo(path).fileName());
            return kExitRefused;
        }
        state.picture1 = loaded.picture;
        state.fotoGeladen = true;
    }

    PageDevice dev;
    if (toPdf)
        dev.usePdfFile(parser.value(args.pdf), printerMarginsTwips(dev));
    else
        dev.useSystemPrinter();
    JobInputs inputs{dev, state};
    // The main window's starting values where an argument gives none.
    inputs.maandTekst = parser.isSet(args.month) ? parser.value(args.month) : QStringLiteral("Januari");
    inputs.jaarTekst = parser.isSet(args.year) ? parser.value(args.year) : QStringLiteral("2002");
    inputs.etiketTekst = parser.isSet(args.number) ? parser.value(args.number) : QStringLiteral("1");
    inputs.hexadecimaal = !parser.isSet(args.decimal);

    const int before = dev.pagesPrinted();
    const JobResult result = runJob(inputs, Answers::Ask);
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

void loadStartPicture(Main &window, const QString &path)
{
    // "Open with" is a drop on the window that comes with the start.
    window.openDropped(path);
}

StartRequest startRequest(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return {};
    // "Open with": one path, which may itself begin with anything but a dash.
    if (arguments.size() == 1 && !arguments.front().startsWith(QLatin1Char('-')))
        return {false, arguments.front()};
    return {true, {}};
}

QString commandLineHelp()
{
    return QStringLiteral(
        "Gebruik: vellomat [PLAATJE]\n"
        "         vellomat --option N (--pdf BESTAND | --print) [invoer]\n"
        "\n"
        "Zonder argumenten opent Vellomat zijn venster; met een plaatje als enig\n"
        "argument laadt het venster dat plaatje bij de start.\n"
        "\n"
        "  --option N         printoptie 1 tot en met 49\n"
        "  --pdf BESTAND      schrijf de pagina's als PDF-bestand\n"
        "  --print            stuur de pagina's naar de standaardprinter\n"
        "\n"
        "Invoer, waar de printoptie die vraagt:\n"
        "  --picture BESTAND  de foto, het plaatje of het icon (BMP, JPEG, GIF, ICO...)\n"
        "  --month MAAND      de maand van de verjaardagskalender (Januari...December)\n"
        "  --year JAAR        het jaar van de jaarkalenders\n"
        "  --number N         het etiketnummer, of het getal van de tafel (optie 48)\n"
        "  --price PRIJS      de prijs van de prijsetiketten, maximaal 10 tekens\n"
        "  --decimal          het kleurenpalet met decimale in plaats van hexadecimale waarden\n"
        "  --fit MODE         hoe een foto zijn vak vult: stretch (uitrekken, standaard),\n"
        "                     crop (bijsnijden) of fit (passend, de rest wit)\n"
        "\n"
        "  -h, --help         deze tekst\n"
        "  -v, --version      het versienummer\n"
        "\n"
        "Uitkomst: 0 gelukt, 1 geweigerd of mislukt (de reden staat op de\n"
        "foutuitvoer), 2 verkeerde argumenten, 3 de printoptie vraagt om een venster\n"
        "(opties 10, 11, 29 en 39).\n");
}

int runCommandLine(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const Arguments args;
    args.addTo(parser);
    if (!parser.parse(QStringList{QStringLiteral("vellomat")} + arguments)) {
        err << parser.errorText() << Qt::endl
            << QStringLiteral("Zie vellomat --help.") << Qt::endl;
        return kExitUsage;
    }
    if (parser.isSet(args.help)) {
        out << commandLineHelp() << Qt::flush;
        return kExitOk;
    }
    if (parser.isSet(args.version)) {
        out << QStringLiteral("Vellomat %1").arg(QString::fromLatin1(kVellomatVersion)) << Qt::endl;
        return kExitOk;
    }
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

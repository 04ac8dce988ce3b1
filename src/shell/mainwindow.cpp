/*
 * The main window: it lays out the controls, keeps MainState in step with the option scroll bar
 * and the extra controls, and starts print jobs, the picture browser, the designers and picture
 * loads. A new option goes through KeuzeScroll_Change into state_ and the captions, and
 * showMiniature redraws the page from state_ through jobInputs, which also feeds every job. OK,
 * the preview and the PDF each build a JobInputs from state_ and the combos; printOnSheet resets
 * the first-label choice once pages really print. jobRunning_ and browserOpen_ stop a second job,
 * browser or drop from starting while pauses and progress dispatch events. Settings are read in
 * startUp and saved once, by Exit or the window's close control.
 */
#include "shell/mainwindow.h"

#include "designers/designerwindows.h"
#include "designers/cijferkaart.h"
#include "designers/labelform.h"
#include "output/drawingsurface.h"
#include "output/helpers.h"
#include "widgets/imagebutton.h"
#include "output/pagedevice.h"
#include "jobs/printjob.h"
#include "output/prompts.h"
#include "widgets/surfaceview.h"
#include "shell/catalogue.h"
#include "shell/previews.h"
#include "pictures/greyconversion.h"
#include "shell/loadform.h"
#include "shell/picturerefusal.h"
#include "shell/pictureloading.h"
#include "shell/setupprinter.h"
#include "pictures/testpicture.h"
#include "jobs/jobrunner.h"
#include "jobs/jobtargets.h"
#include "jobs/labeljobs.h"
#include "layouts/charts/calendars.h"
#include "pictures/contactsheets.h"
#include "shell/printpreview.h"
#include "version.h"
#include "designers/printerkalibratie.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFileDialog>
#include <QStandardPaths>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>

namespace vello {
namespace {

// Panel colours: kPanelGrey for the holders and the bar; Picture3 takes the portrait or landscape
// colour from the option's paginaModus; Picture4 turns kNoFooterColor while the calendar footer is
// off (showVoettekst).
const QColor kPanelGrey(224, 224, 224);
const QColor kPortraitColor(255, 255, 200);
const QColor kLandscapeColor(255, 200, 255);
const QColor kNoFooterColor(0, 240, 255);
// How long the window says where a job went.
constexpr int kJobTakenShownMs = 6000;

// Shown in the help box that infoText() makes, with the version line appended; lines end in \r\n.
// The keys it lists are those registered by setUpKeyboard and buildPageMenu, so a changed shortcut
// needs this text changed too.
const char *const kHelpText =
    "Vellomat is een software-tool speciaal ontwikkeld voor diegene die "
    "met zo weinig mogelijk hindernissen iets willen afdrukken op papier. "
    "Met dit programma kan in 4 stappen een pagina met eventueel een foto worden geprint. \r\n"
    // What the window does not show: the miniature's context menu and the keys.
    "\r\n"
    "Klik met de rechtermuisknop op de pagina (de miniatuur) voor:\r\n"
    "   Afdrukvoorbeeld...  (Ctrl+Shift+P): elke pagina zoals de printer hem krijgt, "
    "met zoom; afdrukken of sluiten\r\n"
    "   Opslaan als PDF...  (Ctrl+S): dezelfde pagina's als PDF-bestand\r\n"
    "   Printer kalibreren...  (Ctrl+K): de afdruk verschuiven tot etiketvellen en "
    "kaarten passen\r\n"
    "   Uitrekken, Bijsnijden of Passend: hoe een foto zijn vak vult (uitgerekt, "
    "bijgesneden in de vorm van het vak, of helemaal zichtbaar met witte randen); "
    "met Bijsnijden versleept u in het afdrukvoorbeeld welk deel blijft\r\n"
    "Het menu opent ook met Shift+F10 of de menutoets.\r\n"
    "\r\n"
    "Sneltoetsen:\r\n"
    "   Ctrl+O: een plaatje openen\r\n"
    "   Ctrl+P: afdrukken (OK)\r\n"
    "   Ctrl+Shift+P: afdrukvoorbeeld\r\n"
    "   Ctrl+S: opslaan als PDF\r\n"
    "   Ctrl+K: printer kalibreren\r\n"
    "   Ctrl+Q: het programma verlaten\r\n"
    "   Ctrl++ en Ctrl+-: in- en uitzoomen in het afdrukvoorbeeld\r\n"
    "   Tab: naar de volgende knop; pijltjes, Home en End: een optie kiezen; "
    "Page Up/Down: vijf opties verder of terug; "
    "spatie of Enter: de knop indrukken\r\n"
    "   In de vensters: Enter is OK, Escape is Exit\r\n";

// A plain label used as a coloured box behind other controls; callers that only need the colour
// drop the returned pointer.
QLabel *colourLabel(QWidget *parent, const char *name, int left, int top, int width, int height,
                    const QColor &background)
{
    auto *label = place(new QLabel(parent), name, left, top, width, height);
    setBackground(label, background);
    return label;
}

// A sunken, boxed frame that holds one group of controls; the children are placed relative to it.
QFrame *frame(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    auto *f = place(new QFrame(parent), name, left, top, width, height);
    f->setFrameShape(QFrame::Box);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

// A picture box holding one centred caption, as MaatLabel, ModeA4 and Afmeting are.
QLabel *captionBox(QWidget *parent, const char *boxName, const char *labelName, int left,
                   int top, const QString &caption, QWidget **box)
{
    // The holder has a fixed 1725 by 285 size, and the label is given the holder's whole rect, so
    // the caption stays centred in the box.
    auto *holder = place(new QWidget(parent), boxName, left, top, 1725, 285);
    setBackground(holder, kPanelGrey);
    auto *label = new QLabel(caption, holder);
    label->setObjectName(QString::fromLatin1(labelName));
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(holder->rect());
    // Null when the caller needs only the label (MaatLabel, Afmeting); ModeA4 keeps its holder as
    // Picture3 so that it can be recoloured.
    if (box)
        *box = holder;
    return label;
}

} // namespace

// An invalid options.today means the real date, which seeds JaarCombo's years; the settings and
// the fit file both live in configDir.
Main::Main(const MainOptions &options, QWidget *parent)
    : QWidget(parent), configDir_(options.configDir),
      today_(options.today.isValid() ? options.today : QDate::currentDate()),
      settings_(options.programDir, options.configDir), fitFile_(options.configDir)
{
    setObjectName(QStringLiteral("Main"));
    useDesignerWindows();
    setAcceptDrops(true);
    // A device passed in options is not owned; otherwise ownDevice_ keeps one for the window's
    // lifetime. device_ points at whichever is used.
    if (options.device) {
        device_ = options.device;
    } else {
        ownDevice_ = std::make_unique<PageDevice>();
        device_ = ownDevice_.get();
    }
    setPromptOwner(this);
    buildWindow();
    // Installed after buildWindow, because the handler writes AfdrukMelding and starts
    // MeldingTimer, both made there.
    device_->setJobTakenHandler(
        [this](const PageDevice::TakenJob &job) { showJobTaken(job.printer, job.jobId); });
    // The stored preview of option 0, the state before any option is chosen.
    A4->setPixmap(preview(0));
    startUp();
    // Making the combos editable is put off until the window is on screen; KeuzeScroll_Change may
    // do it earlier when an option needs one.
    whenShown(this, [this] { makeCombosEditable(); });
}

void Main::makeCombosEditable()
{
    // Each combo is checked first, so a second call, from start-up or from an option, changes
    // nothing.
    for (QComboBox *combo : {JaarCombo, MaandCombo, EtiketCombo})
        if (!combo->isEditable())
            combo->setEditable(true);
}

Main::~Main()
{
    // Cleared so that a device passed in from outside no longer calls back into this window after
    // it is gone.
    device_->setJobTakenHandler({});
}

DrawingSurface &Main::bar()
{
    return Bar->surface();
}

DrawingSurface &Main::picture7()
{
    return Picture7->surface();
}

void Main::buildWindow()
{
    // Load step 1: size and positions.
    setWindowTitle(QStringLiteral(" Vellomat / 1"));
    // The control sizes fit a small dialog font of 10 pixels.
    QFont dialogFont(QStringLiteral("Arial"));
    dialogFont.setPixelSize(10);
    setFont(dialogFont);
    keepOuterSize(this, 7470, 4755);
    setWindowIcon(QIcon(storedPixmap(QStringLiteral(":/artwork/icon.png"))));

    // The three frames: Frame1 for picture, option and miniature, Frame2 for sizes and buttons,
    // Frame3 for the instructions and the extra inputs.
    Frame1 = frame(this, "Frame1", 60, -30, 5115, 3315);
    Frame2 = frame(this, "Frame2", 5250, -30, 2085, 4365);
    Frame3 = frame(this, "Frame3", 60, 3300, 5115, 1035);

    colourLabel(Frame1, "LabelPic", 210, 270, 1905, 1905, kPanelGrey);
    Image1 = place(new QLabel(Frame1), "Image1", 285, 345, 1770, 1770);
    Image1->setScaledContents(true);
    colourLabel(Frame1, "Label1", 2340, 270, 315, 2190, QColor(0, 0, 64));
    // The option chooser: its value is the option number, 0 meaning none chosen.
    KeuzeScroll = place(new QScrollBar(Qt::Vertical, Frame1), "KeuzeScroll", 2370, 300, 255, 2130);
    KeuzeScroll->setRange(0, kLastOption);
    KeuzeScroll->setSingleStep(1);
    // A page step of one keeps a click in the groove to one option; Page Up and Down are moved by
    // five in MainKeyboard instead.
    KeuzeScroll->setPageStep(1);
    KeuzeScroll->setValue(0);
    // Arrow keys, Page Up/Down, Home and End walk the options.
    KeuzeScroll->setFocusPolicy(Qt::StrongFocus);
    // Wide enough for two bold digits (the option number runs to 49).
    ScrollLabel = place(new QLabel(QStringLiteral("0"), Frame1), "ScrollLabel", 2430, 2640, 255, 240);
    {
        // Bold and dark grey, showing the current option number under the bar.
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPixelSize(10);
        font.setBold(true);
        ScrollLabel->setFont(font);
        QPalette palette = ScrollLabel->palette();
        palette.setColor(QPalette::WindowText, QColor(64, 64, 64));
        ScrollLabel->setPalette(palette);
    }
    colourLabel(Frame1, "A4back", 2850, 270, 2100, 2865, kPanelGrey);
    // The miniature: a click toggles the calendar footer (A4_Click) and its context menu holds
    // preview, PDF, calibration and picture fit.
    A4 = place(new ImageButton(QStringLiteral("A4"), Frame1), "A4", 2940, 360, 1935, 2715);
    A4->setCursor(Qt::ArrowCursor);
    // Needs A4 to exist, since the menu's actions are added to it.
    buildPageMenu();
    // The progress strip that picture loads, grey conversion and print jobs draw on through bar().
    Bar = new SurfaceView(QStringLiteral("Bar"), QSize(px(1905), px(195)), kPanelGrey, Frame1);
    Bar->move(px(210), px(2250));
    OpenKnop = place(new ImageButton(QStringLiteral("OpenKnop"), Frame1), "OpenKnop", 225, 2550, 450, 450);
    OpenKnop->setToolTip(QStringLiteral(" Picture laden "));
    OpenKnop->setPixmap(storedPixmap(QStringLiteral(":/artwork/button_open.png")));
    GrijsKnop = place(new ImageButton(QStringLiteral("GrijsKnop"), Frame1), "GrijsKnop", 750, 2550, 450, 450);
    GrijsKnop->setToolTip(QStringLiteral(" Picture omzetten naar grijs"));
    GrijsKnop->setPixmap(storedPixmap(QStringLiteral(":/artwork/button_grey.png")));
    auto *image2 = place(new QLabel(Frame1), "Image2", 1500, 2520, 480, 480);
    image2->setScaledContents(true);
    image2->setPixmap(storedPixmap(QStringLiteral(":/artwork/icon.png")));
    place(new QLabel(QStringLiteral("Open    Grijs"), Frame1), "OpenLabel", 240, 3030, 870, 195);

    // Load step 2: the help box is made when "Help" first shows it (infoText()).

    place(new QLabel(QStringLiteral("Afmetingen op papier"), Frame2), "Label2", 210, 240, 1500, 195);
    // Starts with the default MainState's size text, the same text option 0 restores.
    MaatLabel = captionBox(Frame2, "Picture5", "MaatLabel", 180, 480, state_.maatTekst, nullptr);
    ModeA4 = captionBox(Frame2, "Picture3", "ModeA4", 180, 780, QStringLiteral("Portret Mode"), &Picture3);
    Picture4 = place(new QWidget(Frame2), "Picture4", 180, 1260, 1725, 285);
    setBackground(Picture4, kPanelGrey);
    Picture4->setToolTip(QStringLiteral(" Voettekst op de kalenders: klik op de afbeelding "));
    Afmeting = captionBox(Frame2, "Picture2", "Afmeting", 180, 1560, QStringLiteral("0 x 0 pixels"), nullptr);
    place(new QLabel(QStringLiteral("1 mm = 3.933 pixels"), Frame2), "Label9", 210, 1890, 1395, 195);
    colourLabel(Frame2, "Label5", 180, 2220, 1755, 1125, Qt::black);
    // Each of Frame2's push buttons: same height, optional tooltip.
    auto button = [this](const char *name, const QString &caption, const QString &tip, int left,
                         int top, int width) {
        auto *b = place(new QPushButton(caption, Frame2), name, left, top, width, 345);
        if (!tip.isEmpty())
            b->setToolTip(tip);
        // Enter presses a focused button, as Space does.
        b->setAutoDefault(true);
        return b;
    };
    Voorbeeld = button("Voorbeeld", QStringLiteral("Testplaatje"), QStringLiteral(" Testplaatje laden "), 210, 2250, 1125);
    LabelKnop = button("LabelKnop", QStringLiteral("CD"), QStringLiteral(" Universele beschrijfbare Cd-labels "), 1350, 2250, 555);
    CijferKnop = button("CijferKnop", QStringLiteral("75"), QStringLiteral(" 4 stappen Cijfer-kaarten "), 1350, 2610, 555);
    Command1 = button("Command1", QStringLiteral("Setup Printer"), {}, 210, 2970, 1125);
    Command5 = button("Command5", QStringLiteral("Help"), {}, 1350, 2970, 555);
    {
        auto *label4 = place(new QLabel(QStringLiteral("Print"), Frame2), "Label4", 270, 3480, 480, 240);
        QPalette palette = label4->palette();
        palette.setColor(QPalette::WindowText, QColor(128, 128, 128));
        label4->setPalette(palette);
    }
    // OK and Exit are image buttons; their clicks and presses are animated by pressAnimation in
    // the handlers.
    OkKnop = place(new ImageButton(QStringLiteral("OkKnop"), Frame2), "OkKnop", 210, 3750, 600, 450);
    OkKnop->setPixmap(storedPixmap(QStringLiteral(":/artwork/button_ok.png")));
    OkKnop->setToolTip(QStringLiteral(" Afdrukken "));
    ExitKnop = place(new ImageButton(QStringLiteral("ExitKnop"), Frame2), "ExitKnop", 1320, 3750, 600, 450);
    ExitKnop->setPixmap(storedPixmap(QStringLiteral(":/artwork/button_exit.png")));
    ExitKnop->setToolTip(QStringLiteral(" Programma afsluiten "));

    // Load step 4: the instructions, with "Setup Printer" as the button reads.
    Info = place(new QLabel(Frame3), "Info", 90, 165, 4965, 795);
    Info->setWordWrap(true);
    Info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    {
        QPalette palette = Info->palette();
        palette.setColor(QPalette::WindowText, QColor(64, 64, 64));
        Info->setPalette(palette);
    }
    // The instructions for option 0, with the caption spelled as the Setup Printer button reads.
    Info->setText(instructionText().replace(QStringLiteral("Setup printer"),
                                            QStringLiteral("Setup Printer")));
    // Laid exactly over Info, so while shown it hides the instructions; it says where a print job
    // went and hides after kJobTakenShownMs or on the next option change.
    AfdrukMelding = place(new QLabel(Frame3), "AfdrukMelding", 90, 165, 4965, 795);
    AfdrukMelding->setWordWrap(true);
    AfdrukMelding->setAlignment(Qt::AlignCenter);
    AfdrukMelding->setAutoFillBackground(true);
    {
        QPalette palette = AfdrukMelding->palette();
        palette.setColor(QPalette::Window, QColor(255, 255, 225));
        palette.setColor(QPalette::WindowText, Qt::black);
        AfdrukMelding->setPalette(palette);
        QFont bold = AfdrukMelding->font();
        bold.setBold(true);
        AfdrukMelding->setFont(bold);
    }
    AfdrukMelding->hide();
    MeldingTimer = new QTimer(this);
    MeldingTimer->setObjectName(QStringLiteral("MeldingTimer"));
    // Single-shot: each new job message restarts it, so the last message stays the full six
    // seconds.
    MeldingTimer->setSingleShot(true);
    MeldingTimer->setInterval(kJobTakenShownMs);
    connect(MeldingTimer, &QTimer::timeout, AfdrukMelding, &QWidget::hide);

    // Load step 5: the three combos, editable, hidden until their option shows.
    JaarCombo = place(new QComboBox(Frame3), "JaarCombo", 3960, 540, 900, 315);
    MaandCombo = place(new QComboBox(Frame3), "MaandCombo", 3660, 540, 1200, 315);
    EtiketCombo = place(new QComboBox(Frame3), "EtiketCombo", 4260, 540, 600, 315);
    // Editable once first needed or once the window stands (editing makes a
    // line edit, the dearest control of the start).
    for (QComboBox *combo : {JaarCombo, MaandCombo, EtiketCombo}) {
        // Text typed into an editable combo is not added as an item; jobInputs reads currentText,
        // so typed text still reaches the job.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->hide();
    }
    MaandCombo->addItems({QStringLiteral("Januari"), QStringLiteral("Februari"), QStringLiteral("Maart"),
                          QStringLiteral("April"), QStringLiteral("Mei"), QStringLiteral("Juni"),
                          QStringLiteral("Juli"), QStringLiteral("Augustus"), QStringLiteral("September"),
                          QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("December")});
    MaandCombo->setCurrentIndex(0);
    // Label numbers 1 to 21, first selected.
    for (int n = 1; n <= 21; ++n)
        EtiketCombo->addItem(QString::number(n));
    EtiketCombo->setCurrentIndex(0);
    // Years offered around today's year, which is preselected.
    JaarCombo->addItems(calendarYearChoices(today_.year()));
    JaarCombo->setCurrentText(QString::number(today_.year()));
    HexDec = place(new QCheckBox(QStringLiteral("Heximaal"), Frame3), "HexDec", 3900, 660, 1005, 225);
    // Checked means hexadecimal; jobInputs passes isChecked() as hexadecimaal.
    HexDec->setChecked(true);
    // The caption names the notation the palette will print.
    connect(HexDec, &QCheckBox::toggled, HexDec, [this](bool checked) {
        HexDec->setText(checked ? QStringLiteral("Heximaal") : QStringLiteral("Decimaal"));
    });
    HexDec->hide();
    // Where EtiketCombo stands: the first label to print on a part-used sheet.
    BeginLabel = place(new QLabel(QStringLiteral("Begin bij etiket"), Frame3), "BeginLabel", 3090,
                       540, 1170, 315);
    // Right-aligned so that the caption ends at BeginCombo, which stands in EtiketCombo's place.
    BeginLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    BeginCombo = place(new QComboBox(Frame3), "BeginCombo", 4260, 540, 600, 315);
    BeginCombo->setAccessibleName(QStringLiteral("Begin bij etiket"));
    BeginCombo->setToolTip(QStringLiteral(" Het eerste etiket dat wordt bedrukt "));
    BeginLabel->setBuddy(BeginCombo);
    // A long description runs under it (option 47); the caption stays readable.
    BeginLabel->setAutoFillBackground(true);
    BeginLabel->hide();
    BeginCombo->hide();

    // Load step 6.
    setBackground(Picture3, kPortraitColor);
    // Ticks every millisecond while a grey conversion runs, drawing its progress on the bar until
    // greyProgressTick says it is done.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1);

    // Off-screen holders.
    Picture7 = new SurfaceView(QStringLiteral("Picture7"), QSize(px(1590), px(1200)), Qt::white, this);
    Picture7->move(width() + 10, 0);
    Picture7->hide();

    // Comes after every control named in its tab order exists.
    setUpKeyboard();

    connect(KeuzeScroll, &QScrollBar::valueChanged, this, &Main::KeuzeScroll_Change);
    connect(OkKnop, &ImageButton::clicked, this, &Main::OkKnop_Click);
    connect(ExitKnop, &ImageButton::clicked, this, &Main::ExitKnop_Click);
    connect(A4, &ImageButton::clicked, this, &Main::A4_Click);
    connect(Command5, &QPushButton::clicked, this, &Main::Command5_Click);
    connect(CijferKnop, &QPushButton::clicked, this, &Main::CijferKnop_Click);
    connect(Voorbeeld, &QPushButton::clicked, this, &Main::Voorbeeld_Click);
    connect(OpenKnop, &ImageButton::clicked, this, &Main::OpenKnop_Click);
    connect(GrijsKnop, &ImageButton::clicked, this, &Main::GrijsKnop_Click);
    connect(Command1, &QPushButton::clicked, this, &Main::Command1_Click);
    connect(LabelKnop, &QPushButton::clicked, this, &Main::LabelKnop_Click);
    connect(Timer1, &QTimer::timeout, this, &Main::Timer1_Timer);
    // The miniature draws with the month, year and notation as chosen.
    for (QComboBox *combo : {JaarCombo, MaandCombo, EtiketCombo, BeginCombo})
        connect(combo, &QComboBox::currentTextChanged, this, &Main::showMiniature);
    connect(HexDec, &QCheckBox::toggled, this, &Main::showMiniature);
}

// Each stored preview is decoded once, on first use, and cached in previews_; the option must lie
// in 0..kLastOption, which showMiniature guarantees by clamping.
const QPixmap &Main::preview(int option) const
{
    // Start-up decodes only the preview it shows; the others when scrolled to.
    QPixmap &slot = previews_.at(size_t(option));
    if (slot.isNull())
        slot = storedPreview(option);
    return slot;
}

// Runs once from the constructor, after buildWindow, since it sets the title and Picture4's
// colour.
void Main::startUp()
{
    // Load step 7, then the settings file.
    state_.fotoGeladen = false;
    // The footer defaults to on, then takes whatever the settings file gives.
    state_.voettekst = true;
    const SettingsFile::StartResult result = settings_.start();
    state_.voettekst = result.values.voettekst;
    state_.startTeller = result.values.startTeller;
    // The browser's last folder from the previous run, or empty when none was kept.
    state_.sheetFolder = rememberedFolder(configDir_);
    // Only a counted launch puts the start count in the title; otherwise it keeps the " / 1" from
    // buildWindow.
    if (result.countedLaunch)
        setWindowTitle(QStringLiteral(" Vellomat / %1").arg(state_.startTeller));
    showVoettekst();
    // Told once the window is there, over it rather than before it.
    if (!result.saved)
        whenShown(this, [this, reason = result.reason] {
            // Shown only after the window appears, so the message box stands over it; the lambda
            // keeps its own copy of the reason.
            prompts().message(QStringLiteral(" Vellomat"),
                              QStringLiteral("De instellingen kunnen niet worden bewaard in\r\n%1\r\n"
                                             "Reden: %2")
                                  .arg(QDir::toNativeSeparators(settings_.path()), reason),
                              PromptIcon::Warning);
        });
}

// Raised above Info, which it shares a place with; restarting the timer keeps it for the full span
// after each job.
void Main::showJobTaken(const QString &printer, int jobId)
{
    AfdrukMelding->setText(jobTakenText(printer, jobId));
    AfdrukMelding->show();
    AfdrukMelding->raise();
    MeldingTimer->start();
}

void Main::showVoettekst()
{
    setBackground(Picture4, state_.voettekst ? kPanelGrey : kNoFooterColor);
}

// The option's new number is stored before the miniature and the begin combo are refreshed, since
// showMiniature reads state_.optie.
void Main::KeuzeScroll_Change(int option)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    AfdrukMelding->hide(); // it spoke of the option before
    state_.optie = option;
    showBeginCombo(option);
    showMiniature();
    HexDec->hide();
    JaarCombo->hide();
    MaandCombo->hide();
    EtiketCombo->hide();
    // Option 0 resets the size text and forces portrait; other options take sizes, orientation and
    // description from the catalogue.
    if (option == 0) {
        // Nothing is chosen: the size and orientation of the option left
        // behind would describe a page that option 0 does not print.
        state_.infoTekst = instructionText();
        state_.maatTekst = MainState{}.maatTekst;
        state_.paginaModus = 0;
        ModeA4->setText(QStringLiteral("Portret Mode"));
        setBackground(Picture3, kPortraitColor);
    } else {
        const CatalogueEntry &entry = catalogueEntry(option);
        state_.maatTekst = QString::fromUtf8(entry.sizeText);
        state_.paginaModus = entry.paginaModus;
        state_.infoTekst = QString::fromUtf8(entry.description);
        // Only combos need to become editable; HexDec is a check box, so it does not cause the
        // costly switch.
        if (entry.extra != ExtraControl::None && entry.extra != ExtraControl::HexDec)
            makeCombosEditable();
        switch (entry.extra) {
        case ExtraControl::None: break;
        case ExtraControl::EtiketCombo: EtiketCombo->show(); break;
        case ExtraControl::HexDec: HexDec->show(); break;
        case ExtraControl::MaandCombo: MaandCombo->show(); break;
        case ExtraControl::JaarCombo: JaarCombo->show(); break;
        }
    }
    // Modes other than 1 and 2 leave the caption and colour as the previous option set them.
    if (state_.paginaModus == 1) {
        ModeA4->setText(QStringLiteral("Portret Mode"));
        setBackground(Picture3, kPortraitColor);
    } else if (state_.paginaModus == 2) {
        ModeA4->setText(QStringLiteral("Landscape Mode"));
        setBackground(Picture3, kLandscapeColor);
    }
    MaatLabel->setText(state_.maatTekst);
    ScrollLabel->setText(QString::number(option));
    Info->setText(state_.infoTekst);
    QApplication::restoreOverrideCursor();
}

// Also reached by Ctrl+P, so the same guard holds for the shortcut.
void Main::OkKnop_Click()
{
    // A press that arrives while a job runs (events are dispatched during its
    // pauses) is ignored rather than starting a second job inside the first.
    if (jobRunning_)
        return;
    // A contact sheet prints a folder, which is chosen in the browser.
    if (contactSheetKindFor(state_.optie)) {
        // browserOpen_ is set before the press animation, which dispatches events, so a second
        // press does not open a second browser; the sheet itself is printed from the browser once
        // a folder is chosen.
        if (browserOpen_)
            return;
        browserOpen_ = true;
        pressAnimation(OkKnop);
        openBrowser(QString());
        return;
    }
    jobRunning_ = true;
    // Run through printOnSheet so that a printed sheet sets the first-label choice back to 1.
    printOnSheet([this] {
        JobInputs inputs = jobInputs(*device_);
        runPrintJob(inputs, OkKnop, Bar->surface());
    });
    jobRunning_ = false;
}

// Decides by the device's page count: for example, with BeginCombo at "5" (index 4), a job that
// prints a page moves the count and the choice goes back to "1"; a cancelled job prints nothing
// and "5" stays.
void Main::printOnSheet(const std::function<void()> &job)
{
    const int before = device_->pagesPrinted();
    job();
    if (device_->pagesPrinted() != before && BeginCombo->currentIndex() > 0)
        BeginCombo->setCurrentIndex(0);
}

void Main::showBeginCombo(int option)
{
    // Zero cells means the option prints no label sheet, and both begin controls are hidden.
    const int cells = sheetCells(option);
    BeginLabel->setVisible(cells > 0);
    BeginCombo->setVisible(cells > 0);
    // A sheet with the same cell count keeps the chosen start; 10 cells to 21 refills the list
    // with 1 to 21.
    if (cells == 0 || BeginCombo->count() == cells)
        return;
    // Another sheet: its own numbers, from 1.
    const QSignalBlocker quiet(BeginCombo);
    // Signals are blocked during the refill so the miniature is not redrawn for each item;
    // KeuzeScroll_Change redraws it right after.
    BeginCombo->clear();
    for (int n = 1; n <= cells; ++n)
        BeginCombo->addItem(QString::number(n));
    BeginCombo->setCurrentIndex(0);
}

JobInputs Main::jobInputs(PageDevice &device)
{
    return jobInputs(device, state_);
}

// Takes the state separately so the preview and the crop redraw can run a job on a copy while the
// combos still supply their texts.
JobInputs Main::jobInputs(PageDevice &device, MainState &state)
{
    JobInputs inputs{device, state};
    inputs.maandTekst = MaandCombo->currentText();
    inputs.jaarTekst = JaarCombo->currentText();
    inputs.etiketTekst = EtiketCombo->currentText();
    // The combo's index is 0-based and an empty combo gives -1: index 2 becomes label 3, -1
    // becomes label 1.
    if (sheetCells(state.optie) > 0)
        inputs.beginEtiket = std::max(1, BeginCombo->currentIndex() + 1);
    inputs.hexadecimaal = HexDec->isChecked();
    inputs.owner = this;
    // The window's progress bar by default; the preview and PDF paths set it to null.
    inputs.bar = &Bar->surface();
    return inputs;
}

void Main::showMiniature()
{
    // Clamped so that a stray option number still picks an existing stored preview.
    const int option = std::clamp(state_.optie, 0, kLastOption);
    // A sheet that starts at a later label shows its empty cells even before
    // a picture is loaded: drawn with the test picture, as the stored previews are.
    const bool laterStart = sheetCells(option) > 0 && BeginCombo->currentIndex() > 0;
    // Option 0 never draws; it always shows its stored preview.
    if ((state_.fotoGeladen || laterStart) && option > 0) {
        MainState sample;
        // Without a photo, a copy of the state gets the test picture, so state_ itself never holds
        // it.
        if (!state_.fotoGeladen) {
            sample = state_;
            sample.picture1 = testPicture();
            sample.fotoGeladen = true;
        }
        const QImage page =
            miniature_.draw(jobInputs(*device_, state_.fotoGeladen ? state_ : sample));
        // A null page means the drawing gave nothing, and the stored preview is shown instead.
        if (!page.isNull()) {
            A4->setPixmap(QPixmap::fromImage(page));
            return;
        }
    }
    A4->setPixmap(preview(option));
}

void Main::ExitKnop_Click()
{
    pressAnimation(ExitKnop);
    // close() reaches closeEvent, which saves the settings.
    close();
}

bool Main::saveSettings()
{
    // Set before saving, so a failed save is not tried again by closeEvent.
    saved_ = true;
    const QString reason = settings_.save({state_.voettekst, state_.startTeller});
    if (reason.isEmpty())
        return true;
    // The earlier file stays as it was; the program still closes.
    prompts().message(QStringLiteral(" Vellomat"),
                      QStringLiteral("De instellingen konden niet worden bewaard in\r\n%1\r\n"
                                     "Reden: %2\r\nEen eerder bewaard bestand blijft zoals het was.")
                          .arg(QDir::toNativeSeparators(settings_.path()), reason),
                      PromptIcon::Warning);
    return false;
}

void Main::closeEvent(QCloseEvent *event)
{
    // The window's own close control saves as the Exit button does.
    if (!saved_)
        saveSettings();
    event->accept();
    // Closes the other top-level windows too, so none stays open after the main window.
    QApplication::closeAllWindows();
}

void Main::A4_Click()
{
    // Only options 43 to 46 toggle the footer; for all others the click does nothing.
    if (state_.optie < 43 || state_.optie > 46)
        return;
    // The miniature is nudged one pixel for 0.2 s as a press, then put back.
    const QPoint rest = A4->pos();
    A4->move(rest + QPoint(1, 1));
    Pauze(0.2);
    state_.voettekst = !state_.voettekst;
    showVoettekst();
    showMiniature(); // the calendar's footer comes or goes on the page too
    A4->move(rest);
}

QPlainTextEdit *Main::infoText()
{
    // A text editor is the dearest control of the window to make, and the
    // help box stays hidden until "Help": it is not made at start.
    if (!InfoText) {
        // Made once, over Frame1's controls, and raised when shown so it covers them.
        InfoText = place(new QPlainTextEdit(Frame1), "InfoText", 90, 180, 4920, 3045);
        setBackground(InfoText, QColor(167, 226, 245));
        InfoText->setFont(QFont(QStringLiteral("Arial")));
        // The last line names the version, as --version does.
        InfoText->setPlainText(QString::fromUtf8(kHelpText) + QStringLiteral("\r\nVellomat %1")
                                                                 .arg(QString::fromLatin1(kVellomatVersion)));
        // Read, scrolled and copied, never typed into; Tab moves on.
        InfoText->setReadOnly(true);
        InfoText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        InfoText->setTabChangesFocus(true);
        InfoText->setAccessibleName(QStringLiteral("Helptekst"));
        InfoText->hide();
        // Put into the tab chain between Help and Exit only once it exists.
        setTabOrder(Command5, InfoText);
        setTabOrder(InfoText, ExitKnop);
    }
    return InfoText;
}

void Main::Command5_Click()
{
    QPlainTextEdit *info = infoText();
    // Each press alternates between showing and hiding the help box.
    const bool show = info->isHidden();
    info->setVisible(show);
    if (show)
        info->raise();
}

void Main::CijferKnop_Click()
{
    // A cipher card is made from the loaded picture, so one must be there first.
    if (!state_.fotoGeladen) {
        prompts().message(kErrorPrintTitle,
                          QStringLiteral("Eerst een Picture, Foto\r\nof het testplaatje laden."),
                          PromptIcon::Error);
        return;
    }
    // A made card replaces the loaded picture; cancelling the designer leaves it as it was.
    if (const std::optional<Picture> card = showCijferKaart(state_.picture1, this))
        loadPicture(*card);
}

void Main::Command1_Click()
{
    Setupprinter(this, *device_);
}

void Main::LabelKnop_Click()
{
    const std::optional<int> chosen = showLabelform(this);
    if (!chosen)
        return;
    // loadPicture sets the picture's own size text; the fixed disc diameter replaces it in
    // MaatLabel until the next option change.
    loadPicture(discLabelPicture(*chosen));
    state_.maatTekst = QStringLiteral("Diameter 123 mm");
    MaatLabel->setText(state_.maatTekst);
}

void Main::showInImage1(const QImage &image)
{
    // Image1 stretches what it shows; a copy at its own size keeps a large
    // photo from being held twice at full resolution.
    const QSize box = Image1->size() * Image1->devicePixelRatioF();
    Image1->setPixmap(QPixmap::fromImage(
        image.size().width() > box.width() || image.size().height() > box.height()
            ? image.scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            : image));
}

void Main::loadPicture(const Picture &picture)
{
    state_.picture1 = picture;
    // A cut dragged in the preview is reset to the default placement for the new picture.
    state_.placement.cut = PicturePlacement().cut; // a moved cut belonged to the last picture
    showInImage1(picture.image());
    setAfmeting(picture.sizeText());
    // Set after the picture is in place, so showMiniature draws with it.
    state_.fotoGeladen = true;
    showMiniature();
}

void Main::loadSecondPicture(const Picture &picture)
{
    // The second photo goes to picture6; Afmeting and fotoGeladen keep describing the first.
    state_.picture6 = picture;
    state_.placement.cut = PicturePlacement().cut;
    showInImage1(picture.image());
    showMiniature();
}

void Main::setAfmeting(const QString &text)
{
    Afmeting->setText(text);
}

void Main::Voorbeeld_Click()
{
    loadPicture(testPicture());
}

void Main::OpenKnop_Click()
{
    // A second press during the animation would open a second browser.
    if (browserOpen_)
        return;
    browserOpen_ = true;
    pressAnimation(OpenKnop);
    openBrowser(QString());
}

void Main::openBrowser(const QString &startDirectory)
{
    // Set here too, since drops and openPictureFolder reach this without passing OpenKnop_Click.
    browserOpen_ = true;
    Loadform form(*this, this);
    // The title follows the option: 28 and 41 choose a folder, every other option a file.
    form.setWindowTitle(state_.optie == 28   ? QStringLiteral(" Thumbnails Menu")
                        : state_.optie == 41 ? QStringLiteral(" Icons Menu")
                                             : QStringLiteral(" Bestands Menu"));
    // setDirectory reports a folder it cannot enter itself, and the browser opens anyway.
    if (!startDirectory.isEmpty())
        form.setDirectory(startDirectory);
    prompts().runDialog(form);
    browserOpen_ = false;
}

void Main::dragEnterEvent(QDragEnterEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only a drag whose first URL is a local file or folder is accepted; the others are ignored.
    if (!urls.isEmpty() && urls.first().isLocalFile())
        event->acceptProposedAction();
}

void Main::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    openDropped(urls.first().toLocalFile());
}

void Main::openDropped(const QString &path)
{
    // Nothing lands in the middle of a job, a load or while the browser is open.
    if (jobRunning_ || browserOpen_ || pictureLoadRunning())
        return;
    const QFileInfo info(path);
    if (info.isDir()) {
        // A folder only means something to options 28 and 41, where it opens the browser there;
        // other options drop it silently.
        if (state_.optie == 28 || state_.optie == 41)
            openBrowser(info.absoluteFilePath());
        return;
    }
    // Decoded off this thread: the window keeps painting.
    PictureLoadResult loaded = loadPictureResponsively(path, &Bar->surface(), slotPictureLimits());
    if (!loaded.ok()) {
        // A missing file is named by its full path, any other refusal by its file name alone.
        showPictureRefusal(loaded, loaded.error == PictureLoadError::Missing ? path : info.fileName());
        return;
    }
    loadPicture(loaded.picture);
}

void Main::openPictureFolder(const QString &folder)
{
    if (jobRunning_ || browserOpen_ || pictureLoadRunning())
        return;
    // Made absolute so that the browser gets a full path for a relative folder.
    openBrowser(QFileInfo(folder).absoluteFilePath());
}

void Main::GrijsKnop_Click()
{
    if (!state_.fotoGeladen)
        return;
    pressAnimation(GrijsKnop);
    // Timer1 draws the progress that convertToGrey records in state_.voortgang.
    Timer1->start();
    // Converted as a copy and put back at the end; a picture loaded while the
    // conversion dispatched events is left as it is.
    QImage pixels = state_.picture1.image();
    // The cache key tells whether picture1 was replaced while events were dispatched; only an
    // unchanged picture takes the grey pixels.
    const qint64 before = pixels.cacheKey();
    if (convertToGrey(pixels, state_.voortgang, [] { QCoreApplication::processEvents(); })
        && state_.picture1.image().cacheKey() == before)
        state_.picture1.setImage(pixels);
    showInImage1(state_.picture1.image());
    showMiniature();
}

void Main::Timer1_Timer()
{
    // Stops once greyProgressTick reports the conversion finished.
    if (!greyProgressTick(Bar->surface(), state_.voortgang))
        Timer1->stop();
}

} // namespace vello

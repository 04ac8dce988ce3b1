#include "shell/mainwindow.h"

// The miniature's context menu and what it starts: the print preview, saving
// as PDF, printer calibration and how photos meet their rectangles.

#include "designers/printerkalibratie.h"
#include "jobs/jobrunner.h"
#include "jobs/jobtargets.h"
#include "output/pagedevice.h"
#include "output/prompts.h"
#include "shell/printpreview.h"
#include "widgets/imagebutton.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace vello {

void Main::buildPageMenu()
{
    // The left click stays the footer switch; the rest lives in a context menu
    // whose shortcuts work anywhere in the window.
    A4->setContextMenuPolicy(Qt::ActionsContextMenu);
    VoorbeeldActie = new QAction(QStringLiteral("Afdrukvoorbeeld..."), A4);
    VoorbeeldActie->setObjectName(QStringLiteral("VoorbeeldActie"));
    VoorbeeldActie->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    connect(VoorbeeldActie, &QAction::triggered, this, &Main::showPrintPreview);
    A4->addAction(VoorbeeldActie);
    PdfActie = new QAction(QStringLiteral("Opslaan als PDF..."), A4);
    PdfActie->setObjectName(QStringLiteral("PdfActie"));
    PdfActie->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(PdfActie, &QAction::triggered, this, &Main::saveAsPdf);
    A4->addAction(PdfActie);

    // Printer calibration, from the miniature's context menu or Ctrl+K.
    auto *kalibreren = new QAction(QStringLiteral("Printer kalibreren..."), A4);
    kalibreren->setObjectName(QStringLiteral("KalibreerActie"));
    kalibreren->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    kalibreren->setShortcutContext(Qt::WindowShortcut);
    A4->addAction(kalibreren);
    connect(kalibreren, &QAction::triggered, this, [this] { showPrinterKalibratie(*device_, this); });

    // How photos meet their rectangles, last in the menu: one checked of three.
    auto *separator = new QAction(A4);
    separator->setSeparator(true);
    A4->addAction(separator);
    FitGroep = new QActionGroup(A4);
    const std::pair<PictureFit, const char *> fits[] = {
        {PictureFit::Stretch, "Uitrekken"}, {PictureFit::Crop, "Bijsnijden"},
        {PictureFit::Fit, "Passend"}};
    for (const auto &[fit, name] : fits) {
        auto *action = new QAction(QString::fromLatin1(name), FitGroep);
        action->setObjectName(QString::fromLatin1(name) + QStringLiteral("Actie"));
        action->setCheckable(true);
        A4->addAction(action);
        connect(action, &QAction::triggered, this, [this, fit = fit] { setPictureFit(fit); });
    }
    state_.placement.fit = fitFile_.load();
    FitGroep->actions().at(int(state_.placement.fit))->setChecked(true);
}

void Main::showPrintPreview()
{
    if (jobRunning_ || state_.optie == 0)
        return;
    jobRunning_ = true;
    // Asked on the window's own state, as OK asks, so printing from the preview
    // prints these answers; drawn on a copy, so the layout cursor moves only
    // when the pages really print.
    JobInputs asked = jobInputs(*device_);
    if (prepareJob(asked) == JobResult::Released) {
        PageDevice pages;
        const QMarginsF margins = printerMarginsTwips(*device_);
        pages.useImages(kPreviewDpi, margins);
        pages.setJournalEnabled(true);
        MainState copy = state_;
        JobInputs onCopy = jobInputs(pages, copy);
        onCopy.bar = nullptr;
        // What an own job asks while the preview is drawn is kept, so that
        // "Afdrukken" prints the shown pages without asking again.
        RecordedAnswers answers;
        onCopy.recording = &answers;
        if (runJob(onCopy, Answers::Given) == JobResult::Released) {
            if (pages.pages().empty()) {
                // An own job the user cancelled has said all there is to say.
                const DispatchEntry *entry = dispatchEntry(state_.optie);
                if (!entry || !entry->ownJob)
                    prompts().message(QStringLiteral(" Afdrukvoorbeeld"),
                                      QStringLiteral("Deze printoptie geeft hier geen pagina."),
                                      PromptIcon::Information);
            } else {
                PrintPreviewWindow window(pages.pages(), kPreviewDpi, this);
                // Cropped photos are dragged to choose the part kept; the
                // pages are drawn again as the answers gave them.
                if (state_.fotoGeladen && state_.placement.fit == PictureFit::Crop) {
                    PreviewCut cut{state_.placement.cut, croppedPhotos(pages, state_.picture1),
                                   {}};
                    cut.redraw = [&](const QPointF &at) {
                        PageDevice again;
                        again.useImages(kPreviewDpi, margins);
                        MainState moved = state_;
                        moved.placement.cut = at;
                        JobInputs inputs = jobInputs(again, moved);
                        inputs.bar = nullptr;
                        inputs.replay = &answers;
                        runJob(inputs, Answers::Given);
                        return again.pages();
                    };
                    window.setCutDragging(std::move(cut));
                }
                const int shown = prompts().runDialog(window);
                state_.placement.cut = window.cut();
                showMiniature();
                if (shown == QDialog::Accepted) {
                    printOnSheet([&] {
                        JobInputs printed = jobInputs(*device_);
                        printed.replay = &answers;
                        runJob(printed, Answers::Given);
                    });
                }
            }
        }
    }
    jobRunning_ = false;
}

void Main::setPictureFit(PictureFit fit)
{
    FitGroep->actions().at(int(fit))->setChecked(true);
    if (state_.placement.fit == fit)
        return;
    state_.placement.fit = fit;
    showMiniature();
    if (!fitFile_.save(fit))
        prompts().message(QStringLiteral(" Vellomat"),
                          QStringLiteral("De fotoplaatsing kon niet worden bewaard in\r\n%1")
                              .arg(QDir::toNativeSeparators(fitFile_.path())),
                          PromptIcon::Warning);
}

void Main::saveAsPdf()
{
    if (jobRunning_ || state_.optie == 0)
        return;
    jobRunning_ = true;
    JobInputs asked = jobInputs(*device_);
    if (prepareJob(asked) == JobResult::Released) {
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty())
            folder = QDir::homePath();
        QFileDialog dialog(this, QStringLiteral(" Opslaan als PDF"),
                           QDir(folder).filePath(QStringLiteral("Vellomat - optie %1.pdf")
                                                     .arg(state_.optie)),
                           QStringLiteral("PDF-bestanden (*.pdf)"));
        dialog.setObjectName(QStringLiteral("PdfDialog"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        if (prompts().runDialog(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            // The same job as OK, on a PDF file that starts its page where the
            // printer's printable area starts.
            PageDevice file;
            file.usePdfFile(dialog.selectedFiles().constFirst(), printerMarginsTwips(*device_));
            JobInputs saved = jobInputs(file);
            saved.bar = nullptr;
            runJob(saved, Answers::Given);
        }
    }
    jobRunning_ = false;
}

} // namespace vello

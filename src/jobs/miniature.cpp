/*
 * Draws option miniatures by running the ordinary job runner with example answers and silent
 * prompts on an image page device, then turning the first drawn page into a fixed-size portrait
 * thumbnail. drawMiniature builds a fresh device on each call, while MiniatureRenderer keeps one
 * device plus reduced picture copies keyed by image cache key. Both hand draw a copy of MainState,
 * so nothing the job writes reaches the caller's state.
 */
#include "jobs/miniature.h"

#include "jobs/jobrunner.h"
#include "jobs/mainstate.h"
#include "output/pagedevice.h"
#include "output/prompts.h"

#include <QPainter>
#include <QTransform>

namespace vello {
namespace {

// A miniature pixel covers about 1.6 mm; this keeps every detail a layout can
// show at that size while a 24-megapixel photo costs nothing to draw.
constexpr int kReducedSide = 400;

// Miniatures ask nothing; a layout that would show a message stays silent.
class SilentPrompts final : public Prompts {
public:
    void message(const QString &, const QString &, PromptIcon) override {}
    std::optional<QString> input(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    int runDialog(QDialog &) override { return 0; }
};

// The JobInputs copy points at this by-value state and at dev, so layout cursor moves die with the
// copy; owner, bar, recording and replay keep their defaults.
QImage draw(PageDevice &dev, const JobInputs &inputs, MainState state)
{
    // A reused device would otherwise still hold the previous redraw's pages, and front() could
    // show them.
    dev.clearPages();
    JobInputs copy{dev, state};
    copy.maandTekst = inputs.maandTekst;
    copy.jaarTekst = inputs.jaarTekst;
    copy.etiketTekst = inputs.etiketTekst;
    copy.beginEtiket = inputs.beginEtiket;
    copy.hexadecimaal = inputs.hexadecimaal;

    SilentPrompts silent;
    {
        const PromptsScope scope(silent);
        // The scope closes before the pages are read, so only the job itself runs silenced.
        runJob(copy, Answers::Examples);
    }
    if (dev.pages().empty())
        return {};
    return miniatureFromPage(dev.pages().front());
}

} // namespace

double miniatureDpi()
{
    // One device pixel per miniature pixel across A4's 210 mm: 129 * 25.4 / 210 ≈ 15.6 dpi.
    return kPreviewSize.width() * 25.4 / 210.0;
}

QImage miniatureFromPage(const QImage &page)
{
    QImage portrait = page;
    // Landscape pages get a quarter turn so every miniature has the same portrait shape.
    if (portrait.width() > portrait.height())
        portrait = portrait.transformed(QTransform().rotate(-90));
    // Ignoring the aspect ratio forces any page to exactly 129 x 181 pixels.
    QImage preview = portrait.scaled(kPreviewSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB32);
    QPainter p(&preview);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(preview.rect().adjusted(0, 0, -1, -1));
    return preview;
}

QImage drawMiniature(const JobInputs &inputs)
{
    PageDevice dev;
    dev.useImages(miniatureDpi());
    dev.setQuickPictures(true);
    return draw(dev, inputs, inputs.state);
}

MiniatureRenderer::MiniatureRenderer() : device_(std::make_unique<PageDevice>())
{
    device_->useImages(miniatureDpi());
    device_->setQuickPictures(true);
}

MiniatureRenderer::~MiniatureRenderer() = default;

const Picture &MiniatureRenderer::reduced(Reduced &slot, const Picture &source)
{
    // A new picture brings a new cache key, so the slot is rebuilt; the same picture reuses the
    // stored copy.
    const qint64 key = source.image().cacheKey();
    if (slot.sourceKey == key && !slot.picture.isNull())
        return slot.picture;
    slot.sourceKey = key;
    const QImage &pixels = source.image();
    // Only larger images are scaled, e.g. 6000 x 4000 becomes 400 x 267; the natural size is
    // carried over unchanged.
    if (pixels.width() <= kReducedSide && pixels.height() <= kReducedSide)
        slot.picture = source;
    else
        slot.picture = Picture(pixels.scaled(kReducedSide, kReducedSide, Qt::KeepAspectRatio,
                                             Qt::SmoothTransformation),
                               source.naturalSize(), source.isIcon(), source.name());
    return slot.picture;
}

QImage MiniatureRenderer::draw(const JobInputs &inputs)
{
    MainState state = inputs.state;
    if (!state.picture1.isNull())
        state.picture1 = reduced(slot1_, state.picture1);
    if (!state.picture6.isNull())
        state.picture6 = reduced(slot6_, state.picture6);
    return vello::draw(*device_, inputs, std::move(state));
}

} // namespace vello

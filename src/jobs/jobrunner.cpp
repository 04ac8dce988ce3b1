#include "jobs/jobrunner.h"

#include "jobs/mainstate.h"
#include "output/pagedevice.h"
#include "output/prompts.h"

namespace vello {
namespace {

// While an own job runs: its input boxes are answered from the replay when
// one is given, and every answer is recorded when asked for; everything else
// passes to the prompts that answered before.
class TapedPrompts final : public Prompts {
public:
    TapedPrompts(RecordedAnswers *recording, const RecordedAnswers *replay)
        : inner_(answeringPrompts()), recording_(recording), replay_(replay), scope_(*this)
    {
    }
    TapedPrompts(const TapedPrompts &) = delete;
    TapedPrompts &operator=(const TapedPrompts &) = delete;

    void message(const QString &title, const QString &text, PromptIcon icon) override
    {
        inner_.message(title, text, icon);
    }
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &defaultText) override
    {
        return answer([&] { return inner_.input(prompt, title, defaultText); });
    }
    std::optional<QString> inputWithLimit(const QString &prompt, const QString &title,
                                          const QString &defaultText, int maxLength) override
    {
        return answer([&] { return inner_.inputWithLimit(prompt, title, defaultText, maxLength); });
    }
    int runDialog(QDialog &dialog) override { return inner_.runDialog(dialog); }

private:
    template <typename Ask> std::optional<QString> answer(Ask ask)
    {
        std::optional<QString> given;
        if (replay_)
            given = next_ < replay_->typed.size() ? replay_->typed[next_++] : std::nullopt;
        else
            given = ask();
        if (recording_)
            recording_->typed.push_back(given);
        return given;
    }

    Prompts &inner_; // taken before the scope installs this
    RecordedAnswers *recording_;
    const RecordedAnswers *replay_;
    size_t next_ = 0;
    const PromptsScope scope_;
};

} // namespace

void fillExampleAnswers(MainState &state)
{
    state.adresRegels = {QStringLiteral("Naam"), QStringLiteral("Straat 1"),
                         QStringLiteral("1234 AB  Plaats"), QString(), QString()};
    state.adresLijst.clear();
    state.prijsTekst = QStringLiteral("€ 0.80");
    state.zegelsAkkoord = true;
}

JobResult prepareJob(JobInputs &inputs)
{
    const int option = inputs.state.optie;
    // Every option of the scroll bar has a row; nothing else reaches here.
    const DispatchEntry *entry = dispatchEntry(option);
    if (!entry)
        return JobResult::Unavailable;
    if (entry->prepare && !entry->prepare(inputs))
        return JobResult::Ended;
    return JobResult::Released;
}

JobResult runJob(JobInputs &inputs, Answers answers)
{
    const int option = inputs.state.optie;
    if (option == 0)
        return JobResult::Ended;
    // Every target places the photos alike: miniature, preview, file and paper.
    inputs.dev.setPicturePlacement(inputs.state.placement);

    if (answers == Answers::Examples) {
        const DispatchEntry *entry = dispatchEntry(option);
        void (*draw)(JobInputs &) = nullptr;
        if (entry)
            draw = entry->preview ? entry->preview : entry->layout;
        if (!draw)
            return JobResult::Unavailable;
        fillExampleAnswers(inputs.state);
        beginJob(inputs.dev, option);
        draw(inputs);
        finishJob(inputs.dev, inputs.bar);
        return JobResult::Released;
    }

    if (answers == Answers::Ask) {
        const JobResult prepared = prepareJob(inputs);
        if (prepared != JobResult::Released)
            return prepared;
    }
    const DispatchEntry *entry = dispatchEntry(option);
    if (!entry)
        return JobResult::Unavailable;
    // An own job asks its own questions and releases its own document on
    // whatever device it is given.
    if (entry->ownJob) {
        TapedPrompts tape(inputs.recording, inputs.replay);
        entry->ownJob(inputs);
        return JobResult::Released;
    }
    if (entry->needsPicture && !inputs.state.fotoGeladen) {
        prompts().message(kErrorPrintTitle, refusalMessage(*entry), PromptIcon::Error);
        return JobResult::Ended;
    }

    beginJob(inputs.dev, option);
    if (entry->layout)
        entry->layout(inputs);
    finishJob(inputs.dev, inputs.bar);
    return JobResult::Released;
}

} // namespace vello

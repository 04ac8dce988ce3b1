// Which layout prints which option: the one table behind the OK button.
#include "output/printjob.h"

#include "layouts/charts/paper.h"
#include "shell/mainstate.h"


namespace vello {
namespace {

// Refusal text for option 28, which needs a picture and has neither a preparation nor a layout;
// the "\r\n" pairs break it into three lines.
const char *const kDirectoryRefusal = "Eerst een directory of map selecteren\r\n"
                                      "waarin de bestanden zich bevinden.\r\n"
                                      "met de knop Open";
const char *const kIconRefusal = "Eerst een icon laden\r\nmet de knop Open...";
const char *const kIconDirectoryRefusal = "Eerst een directory selecteren\r\n"
                                          "waarin de icons zich bevinden.\r\n"
                                          "met de knop Open";

// Forwards the device and the current option to printPaper, so this one layout serves options 32
// to 35, which differ only by option number.
void paper(JobInputs &in) { printPaper(in.dev, in.state.optie); }

// option, needs a picture, refusal, prepare, layout, own job
const DispatchEntry kTable[] = {
    {28, true, kDirectoryRefusal, nullptr, nullptr, nullptr},
    {32, false, nullptr, nullptr, paper, nullptr},
    {33, false, nullptr, nullptr, paper, nullptr},
    {34, false, nullptr, nullptr, paper, nullptr},
    {35, false, nullptr, nullptr, paper, nullptr},
    {41, true, kIconDirectoryRefusal, nullptr, nullptr, nullptr},
};

} // namespace

// Linear search of kTable that returns the first entry whose option matches. Any option not listed
// gives nullptr: for example, 30 or 40 finds no entry.
const DispatchEntry *dispatchEntry(int option)
{
    for (const DispatchEntry &entry : kTable)
        if (entry.option == option)
            return &entry;
    return nullptr;
}

} // namespace vello

#include "designers/designerwindows.h"

#include "designers/puzzel.h"
#include "designers/zegelform.h"
#include "jobs/designerjobs.h"

namespace vello {

void useDesignerWindows()
{
    DesignerWindows windows;
    windows.zegelform = showZegelform;
    windows.puzzel = showPuzzel;
    installDesignerWindows(windows);
}

} // namespace vello

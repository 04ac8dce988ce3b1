/*
 * Installs the address, seal and puzzle dialog functions in one DesignerWindows record for the
 * jobs.
 */
#include "designers/designerwindows.h"

#include "designers/adresform.h"
#include "designers/puzzel.h"
#include "designers/zegelform.h"
#include "jobs/designerjobs.h"

namespace vello {

void useDesignerWindows()
{
    DesignerWindows windows;
    windows.adresform = showAdresForm;
    windows.zegelform = showZegelform;
    windows.puzzel = showPuzzel;
    installDesignerWindows(windows);
}

} // namespace vello

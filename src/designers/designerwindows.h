#pragma once

namespace vello {

// Lets the jobs open the address dialog, the seal dialog and the puzzle editor.
void useDesignerWindows();

} // namespace vello

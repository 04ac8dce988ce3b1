#pragma once

namespace vello {

// Makes Qt's own dialogs and buttons speak Dutch, like the rest of the
// program, whatever the system's language. False when Qt's Dutch
// translation is not installed (Qt then stays English).
bool installQtDutchTranslation();

} // namespace vello

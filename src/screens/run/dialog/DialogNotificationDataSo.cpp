/*
 * Registers the dialog request variable's type with the engine.
 */
#include "screens/run/dialog/DialogNotificationDataSo.h"

namespace Quorvale::Scripts::UI::Popup {

ENGINE_REGISTER_TYPE(DialogNotificationDataSoVariable);

}  // namespace Quorvale::Scripts::UI::Popup

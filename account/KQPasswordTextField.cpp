/*
 * Refuses copy and cut; the base text field decides the rest.
 */
#include "account/KQPasswordTextField.h"

bool KQPasswordTextField::canPerformAction(const std::string& action) const {
    if (action == "copy:" || action == "cut:") return false;
    return platform::TextField::canPerformAction(action);
}

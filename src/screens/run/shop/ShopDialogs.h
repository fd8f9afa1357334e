#pragma once
// The shop's messages through the global dialog canvas: a Normal dialog with one text, and an
// optional action when it is confirmed.

#include <functional>
#include <memory>
#include <string>

#include "data/config/VariablesAndEventsRegister.h"

namespace Quorvale::Scripts::UI {

inline void PostNormalDialog(const std::string& content, std::function<void()> confirm = nullptr) {
    auto* reg = GRV::Scripts::Core::VariablesAndEventsRegister::Instance();
    if (!reg || !reg->dialogNotificationDataSoVariable) return;
    auto dialog = std::make_shared<Popup::DialogNotificationDataSo>();
    dialog->content = content;
    dialog->dialogCanvasType = Popup::DialogCanvasType::Normal;
    dialog->ConfirmAction = std::move(confirm);
    reg->dialogNotificationDataSoVariable->SetValue(dialog);
}

}  // namespace Quorvale::Scripts::UI

/*
 * Each box is passed to the dialogs' MessageWithSound with its kind's caption, icon and buttons,
 * and with the sound flag's value at the time of the call. Errors and warnings share BeepOnError.
 * ConfirmOKCancel follows BeepOnInfo, not BeepOnQuestion.
 */
#include "ui/Messages.h"

namespace vel {

namespace {

constexpr const char* kError = "Error";
constexpr const char* kWarning = "Warning";
constexpr const char* kInformation = "Information";
constexpr const char* kConfirm = "Confirm";

}  // namespace

void Messages::ErrorMsg(const std::string& text) {
    dialogs_.MessageWithSound(text, kError, MessageIcon::Error, MessageButtons::Ok, BeepOnError);
}

void Messages::WarningMsg(const std::string& text) {
    dialogs_.MessageWithSound(text, kWarning, MessageIcon::Warning, MessageButtons::Ok, BeepOnError);
}

void Messages::InfoMsg(const std::string& text) {
    dialogs_.MessageWithSound(text, kInformation, MessageIcon::Information, MessageButtons::Ok, BeepOnInfo);
}

bool Messages::AskYesNo(const std::string& text) {
    // Only Yes gives true; No, and any Cancel a form reports, give false.
    return dialogs_.MessageWithSound(text, kConfirm, MessageIcon::Question, MessageButtons::YesNo,
                                     BeepOnQuestion) == MessageAnswer::Yes;
}

MessageAnswer Messages::AskYesNoCancel(const std::string& text) {
    return dialogs_.MessageWithSound(text, kConfirm, MessageIcon::Question, MessageButtons::YesNoCancel,
                                     BeepOnQuestion);
}

bool Messages::ConfirmOKCancel(const std::string& text) {
    // Only OK gives true; Cancel, or a box closed without a button, gives false.
    return dialogs_.MessageWithSound(text, kConfirm, MessageIcon::Question, MessageButtons::OkCancel,
                                     BeepOnInfo) == MessageAnswer::Ok;
}

}  // namespace vel

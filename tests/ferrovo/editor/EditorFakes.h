#pragma once
// Scripted stand-ins for the editor's dialogs and window, shared by the editor suites.
#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ferrovo/editor/text/EditorDialogs.h"
#include "ferrovo/editor/text/EditorView.h"
#include "ferrovo/editor/text/TFindfrm.h"

// Answers questions from a script and records every box; plays both of the editor's
// dialog roles and hands them to the editor composed.
class ScriptedEditorDialogs : public vel::Dialogs, public vel::EditorPrompts, public vel::EditorDialogs {
public:
    ScriptedEditorDialogs() : EditorDialogs(*this, *this) {}

    struct Shown {
        std::string text;
        std::string caption;
        vel::MessageIcon icon;
        vel::MessageButtons buttons;
    };

    std::deque<vel::MessageAnswer> answers;         // for Message; Ok/No/Cancel when empty
    std::deque<vel::ReplaceAnswer> replaceAnswers;  // Cancel when empty
    // Each fills the form as the user would and returns whether OK ends it; a form
    // without a script is cancelled.
    std::deque<std::function<bool(vel::TFindfrm&)>> formScripts;

    std::vector<Shown> shown;
    int replaceQuestions = 0;
    std::vector<vel::FindJob> formsShown;

    std::function<void()> onMessage;  // runs as each box is shown

    vel::MessageAnswer Message(const std::string& text, const std::string& caption, vel::MessageIcon icon,
                               vel::MessageButtons buttons) override {
        shown.push_back({text, caption, icon, buttons});
        if (onMessage) onMessage();
        if (!answers.empty()) {
            vel::MessageAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        if (buttons == vel::MessageButtons::Ok) return vel::MessageAnswer::Ok;
        return buttons == vel::MessageButtons::YesNo ? vel::MessageAnswer::No : vel::MessageAnswer::Cancel;
    }
    // Records whether each box was announced by sound.
    vel::MessageAnswer MessageWithSound(const std::string& text, const std::string& caption,
                                        vel::MessageIcon icon, vel::MessageButtons buttons,
                                        bool beep) override {
        beeps.push_back(beep);
        return Message(text, caption, icon, buttons);
    }
    std::vector<bool> beeps;

    // The file dialog: its preset recorded, `chosenFile` its answer (none: cancelled).
    std::optional<std::string> ChooseFile(const vel::FileDialogSetup& setup,
                                          const std::string& preset) override {
        fileDialogs.push_back(std::string(setup.defaultExtension) + " [" + preset + "]");
        return chosenFile;
    }
    std::vector<std::string> fileDialogs;
    std::optional<std::string> chosenFile;
    void ShowStatus(const std::string&) override {}

    vel::ReplaceAnswer AskReplace() override {
        ++replaceQuestions;
        if (replaceAnswers.empty()) return vel::ReplaceAnswer::Cancel;
        vel::ReplaceAnswer answer = replaceAnswers.front();
        replaceAnswers.pop_front();
        return answer;
    }

    bool ShowFindForm(vel::TFindfrm& form) override {
        formsShown.push_back(form.Job());
        form.FormShow();
        if (formScripts.empty()) {
            form.CancelbtnClick();
            return false;
        }
        auto script = formScripts.front();
        formScripts.pop_front();
        bool ok = script(form);
        if (ok) form.OKbtnClick();
        return ok;
    }

    // A form script that types the text (and the replacement) and presses OK.
    static std::function<bool(vel::TFindfrm&)> Type(const QString& text, const QString& replacement = {}) {
        return [text, replacement](vel::TFindfrm& form) {
            form.Find1Change(text);
            form.SetReplacement(replacement);
            return form.OKEnabled;
        };
    }
    static std::function<bool(vel::TFindfrm&)> PressCancel() {
        return [](vel::TFindfrm& form) {
            form.CancelbtnClick();
            return false;
        };
    }

    std::string LastText() const { return shown.empty() ? std::string() : shown.back().text; }
};

// Records what the editor shows in its window.
class RecordingEditorView : public vel::EditorView {
public:
    QString panels[5];
    bool busy = false;
    int busyCalls = 0;
    bool fontFixed = false;
    int fontSize = 0;
    vel::TabRule tabs;
    bool stopVisible = false;
    bool stopEnabled = true;
    QString stopCaption;
    bool printer = true;
    bool printSucceeds = true;
    std::vector<std::string> printedTitles;
    std::vector<std::string> printedPdfs;  // the PDF file of each, empty for the printer
    int pendingEventRuns = 0;
    std::function<void()> onPendingEvents;  // what the user does while a replace-all runs
    bool selectionKeptShown = false;

    void ShowPanel(int panel, const QString& text) override { panels[panel] = text; }
    void RepaintStatus() override {}
    void SetBusy(bool on) override {
        busy = on;
        ++busyCalls;
    }
    void ApplyFont(bool fixed, int pointSize) override {
        fontFixed = fixed;
        fontSize = pointSize;
    }
    void ApplyTabs(const vel::TabRule& rule) override { tabs = rule; }
    void ShowStopItem(bool visible, bool enabled, const QString& caption) override {
        stopVisible = visible;
        stopEnabled = enabled;
        stopCaption = caption;
    }
    bool HasPrinter() const override { return printer; }
    bool PrintText(const std::string& title, const std::string& pdf) override {
        printedTitles.push_back(title);
        printedPdfs.push_back(pdf);
        return printSucceeds;
    }
    void ProcessPendingEvents() override {
        ++pendingEventRuns;
        if (onPendingEvents) onPendingEvents();
    }
    void WhenIdle(std::function<void()> step) override { idleSteps.push_back(std::move(step)); }
    std::vector<std::function<void()>> idleSteps;
    void FocusText() override {}
    void KeepSelectionShown(bool shown) override { selectionKeptShown = shown; }
};

#pragma once
// The editor's own prompts: the "Replace?" question and the input form (find,
// replace, tab size, handheld title).

namespace vel {

class TFindfrm;

enum class ReplaceAnswer { Yes, No, Cancel, All };

class EditorPrompts {
public:
    virtual ~EditorPrompts() = default;

    // "Replace?" with Yes, No, Cancel and All; a box closed otherwise is Cancel.
    virtual ReplaceAnswer AskReplace() = 0;

    // Shows the input form modally in its job; true when it closed with OK.
    virtual bool ShowFindForm(TFindfrm& form) = 0;
};

}  // namespace vel

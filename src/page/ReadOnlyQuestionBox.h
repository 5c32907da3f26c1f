#pragma once
// Who shows the read-only question of a replace run to the user, on the
// user-interface thread. The page holds one; tests give it their own.

#include <windows.h>

#include <memory>
#include <string>

class IReadOnlyAsker {
public:
    virtual ~IReadOnlyAsker() = default;
    // Modal, owned by owner: 0 Yes, 1 No, 2 Yes to All, 3 No to All (the
    // answers of CFinder::ReadOnlyAnswer). Other messages, and with them the
    // deletion of the page that asked, may run while it waits.
    virtual int Ask(HWND owner, const std::wstring& path) = 0;
    // Ends an open question as No; nothing when none is open.
    virtual void Dismiss() = 0;
};

// The four-button box: "Yes", "No", "Yes to All", "No to All", caption
// "Replace", with the question beep.
std::shared_ptr<IReadOnlyAsker> MakeReadOnlyQuestionBox();

// The question's text: format with the path in place of its %s, the path cut
// so that the text fits a buffer of 300 characters.
std::wstring ReadOnlyQuestionText(const std::wstring& format, const std::wstring& path);

/*
 * Shows the read-only question as a task dialog with four custom buttons and turns the pressed
 * button into an answer from 0 to 3. Ask loads the texts, runs the dialog and blocks until it
 * closes; meanwhile the callback records the dialog's window in m_box so that Dismiss can press No
 * from outside. Anything that is not one of the four buttons, a failure included, counts as No.
 */
#include "page/ReadOnlyQuestionBox.h"

#include "framework/Application.h"
#include "framework/ResourceString.h"
#include "resources/StringIds.h"

#include <commctrl.h>

#include <cwchar>
#include <vector>

std::wstring ReadOnlyQuestionText(const std::wstring& format, const std::wstring& path)
{
    const size_t kBuffer = 300;
    // The two characters of "%s" vanish in the result, which leaves room for the null: a format of
    // 40 characters allows 260 of the path, and 38 + 260 = 298 fits the limit of 299. A format of
    // 300 or more leaves the path out.
    size_t room = format.size() < kBuffer ? kBuffer - format.size() : 0;
    std::wstring cut = path.substr(0, room);
    std::vector<wchar_t> text(kBuffer, L'\0');
    // One less than the buffer is offered, so the last element stays null even when the output is
    // cut.
    _snwprintf(text.data(), kBuffer - 1, format.c_str(), cut.c_str());
    return text.data();
}

namespace {

// Button ids of the box: the answer plus this base, as the question kit of
// the platform counts its custom buttons.
const int kFirstButton = 23;

// Splits one resource string at its line breaks into the four labels, in the order of the answers.
std::vector<std::wstring> ButtonLabels()
{
    std::vector<std::wstring> labels;
    std::wstring all = LoadResourceString(IDS_BUTTONS_READ_ONLY_REPLACE);
    size_t start = 0;
    while (labels.size() < 4) {
        size_t end = all.find(L'\n', start);
        labels.push_back(all.substr(start, end == std::wstring::npos ? end : end - start));
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }
    // Ask indexes four labels, so a shorter resource is filled up with empty ones.
    labels.resize(4);
    return labels;
}

class CReadOnlyQuestionBox : public IReadOnlyAsker {
public:
    int Ask(HWND owner, const std::wstring& path) override
    {
        // The dialog gets bare pointers into labels, caption and text, so these must live until
        // TaskDialogIndirect returns.
        std::vector<std::wstring> labels = ButtonLabels();
        TASKDIALOG_BUTTON buttons[4];
        for (int i = 0; i < 4; ++i)
            buttons[i] = {kFirstButton + i, labels[static_cast<size_t>(i)].c_str()};
        const std::wstring caption = LoadResourceString(IDS_BUTTON_REPLACE);
        const std::wstring text =
            ReadOnlyQuestionText(LoadResourceString(IDS_MSG_READ_ONLY_REPLACE), path);
        TASKDIALOGCONFIG config = {};
        config.cbSize = sizeof(config);
        config.hwndParent = owner;
        config.hInstance = GetApp().GetInstance();
        config.pszWindowTitle = caption.c_str();
        config.pszContent = text.c_str();
        config.pButtons = buttons;
        config.cButtons = 4;
        config.nDefaultButton = kFirstButton;
        config.pfCallback = &CReadOnlyQuestionBox::Callback;
        config.lpCallbackData = reinterpret_cast<LONG_PTR>(this);
        ::MessageBeep(MB_ICONQUESTION);
        // Starts as No, and is set back to it if the dialog fails.
        int pressed = kFirstButton + 1;
        if (FAILED(::TaskDialogIndirect(&config, &pressed, nullptr, nullptr)))
            pressed = kFirstButton + 1;
        // The dialog is gone; a later Dismiss must not post to its old handle.
        m_box = nullptr;
        int answer = pressed - kFirstButton;
        // Button 25 gives 2, Yes to All; an id outside 23 to 26, such as IDCANCEL (2 - 23 = -21),
        // gives 1, No.
        return (answer >= 0 && answer <= 3) ? answer : 1;
    }

    void Dismiss() override
    {
        // Posts a click on button 24, No, so the dialog closes by its normal path and Ask returns
        // 1.
        if (m_box)
            ::PostMessageW(m_box, TDM_CLICK_BUTTON, kFirstButton + 1, 0);
    }

private:
    static HRESULT CALLBACK Callback(HWND box, UINT note, WPARAM, LPARAM, LONG_PTR self)
    {
        // The window handle is first known here; until then Dismiss does nothing.
        if (note == TDN_CREATED)
            reinterpret_cast<CReadOnlyQuestionBox*>(self)->m_box = box;
        // S_OK also lets a button click close the dialog; S_FALSE would keep it open.
        return S_OK;
    }

    HWND m_box = nullptr;
};

}  // namespace

std::shared_ptr<IReadOnlyAsker> MakeReadOnlyQuestionBox()
{
    return std::make_shared<CReadOnlyQuestionBox>();
}

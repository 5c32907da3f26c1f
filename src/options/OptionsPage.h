#pragma once
// A page of the Options dialog: a modeless child dialog without caption,
// made from its template with the framework's dialog procedure. Its window
// carries the template id as its control id, so that the dialog (and a test)
// finds it among its children.

#include "framework/Window.h"

class COptionsPage : public CWindow {
public:
    explicit COptionsPage(int templateId) : m_templateId(templateId) {}

    // Creates the hidden page inside parent; false when it could not be made.
    bool Create(HWND parent);
    int TemplateId() const { return m_templateId; }

    bool IsChecked(int id) const;
    void SetChecked(int id, bool checked);

private:
    int m_templateId;
};

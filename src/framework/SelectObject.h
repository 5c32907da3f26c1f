#pragma once
// Selects a GDI object into a device context for one scope and puts the
// previous object back at its end.

#include <windows.h>

class CSelectObject {
public:
    CSelectObject(HDC hdc, HGDIOBJ obj) : m_hdc(hdc), m_old(::SelectObject(hdc, obj)) {}
    ~CSelectObject() { if (m_old) ::SelectObject(m_hdc, m_old); }
    CSelectObject(const CSelectObject&) = delete;
    CSelectObject& operator=(const CSelectObject&) = delete;
private:
    HDC m_hdc;
    HGDIOBJ m_old;
};

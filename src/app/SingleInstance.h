#pragma once
// Settles two starts at the same moment: the first to take the named mutex
// creates the main window while holding it, so a second start that takes
// it afterwards always finds that window.

#include "framework/UniqueHandle.h"

class CSingleInstance {
public:
    CSingleInstance();
    // Waits at most timeoutMs for another start to finish making its
    // window; false when it did not (the caller goes on regardless).
    bool Acquire(DWORD timeoutMs);
    // Once the main window exists (or the start gives up).
    void Release();
    ~CSingleInstance() { Release(); }
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

private:
    CKernelHandle m_mutex;
    bool m_held = false;
};

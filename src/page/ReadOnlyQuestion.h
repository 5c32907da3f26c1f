#pragma once
// The read-only question of a replace run, asked on the user-interface
// thread while the worker waits for the answer or for its stop, whichever
// comes first. The worker and the message that carries the question share
// it; whichever lets go last frees it.

#include "base/UniqueHandle.h"

#include <windows.h>

#include <atomic>
#include <memory>
#include <string>

class CReadOnlyQuestion {
public:
    explicit CReadOnlyQuestion(std::wstring path);

    const std::wstring& Path() const { return m_path; }
    // The first settlement counts, later ones change nothing. Any thread.
    void Answer(int answer);
    // Answered, or given up by a worker that was stopped.
    bool IsSettled() const { return m_settled.load(); }
    // Worker thread: the answer, or CFinder::READ_ONLY_SKIP_THIS once
    // stopping (a manual-reset event; may be null) is signalled first.
    int WaitForAnswer(HANDLE stopping);

private:
    bool Settle(int answer);

    std::wstring m_path;
    CKernelHandle m_answered;  // manual reset: set once, by the settlement
    std::atomic<bool> m_settled{false};
    std::atomic<int> m_answer{0};
};

// What the posted message carries. Dropped without an answer (its window
// went first), it settles the question as "skip this file", so that a worker
// never waits for a window that cannot ask any more.
class CPendingQuestion {
public:
    explicit CPendingQuestion(std::shared_ptr<CReadOnlyQuestion> question);
    ~CPendingQuestion();
    CPendingQuestion(const CPendingQuestion&) = delete;
    CPendingQuestion& operator=(const CPendingQuestion&) = delete;

    CReadOnlyQuestion& Question() { return *m_question; }

private:
    std::shared_ptr<CReadOnlyQuestion> m_question;
};

/*
 * Lets a waiting worker and the window's thread agree on one answer: whoever calls Settle first
 * decides it, be it the user's reply, the worker's stop or the destruction of the message's
 * payload.
 */
#include "page/ReadOnlyQuestion.h"

#include "engine/walk/Finder.h"

CReadOnlyQuestion::CReadOnlyQuestion(std::wstring path)
    : m_path(std::move(path)), m_answered(::CreateEventW(nullptr, TRUE, FALSE, nullptr))
{
}

bool CReadOnlyQuestion::Settle(int answer)
{
    bool expected = false;
    // Only one caller can turn false into true; the others leave the answer alone.
    if (!m_settled.compare_exchange_strong(expected, true))
        return false;
    // Stored before the event is set, so a worker woken by the event reads the final answer.
    m_answer.store(answer);
    ::SetEvent(m_answered.Get());
    return true;
}

void CReadOnlyQuestion::Answer(int answer)
{
    Settle(answer);
}

int CReadOnlyQuestion::WaitForAnswer(HANDLE stopping)
{
    // The answer comes first because the wait reports the lowest signalled index: if both are
    // signalled, the answer wins.
    HANDLE handles[2] = {m_answered.Get(), stopping};
    DWORD count = stopping ? 2 : 1;
    DWORD woken = ::WaitForMultipleObjects(count, handles, FALSE, INFINITE);
    if (woken == WAIT_OBJECT_0)
        return m_answer.load();
    // Stopped (or the wait failed): an answer that comes later is ignored.
    if (Settle(CFinder::READ_ONLY_SKIP_THIS))
        return CFinder::READ_ONLY_SKIP_THIS;
    return m_answer.load();
}

CPendingQuestion::CPendingQuestion(std::shared_ptr<CReadOnlyQuestion> question)
    : m_question(std::move(question))
{
}

CPendingQuestion::~CPendingQuestion()
{
    // Changes nothing when the question was already answered.
    m_question->Answer(CFinder::READ_ONLY_SKIP_THIS);
}

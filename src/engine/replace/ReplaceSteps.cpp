/*
 * Holds the one observer pointer of the process; a step calls it on the notifying thread, or does
 * nothing when it is null.
 */
#include "engine/replace/ReplaceSteps.h"

#include <atomic>

namespace {

std::atomic<IReplaceStepObserver*> g_observer{nullptr};

}  // namespace

void SetReplaceStepObserver(IReplaceStepObserver* observer)
{
    g_observer.store(observer);
}

void NotifyReplaceStep(ReplaceStep step, const std::wstring& path)
{
    if (IReplaceStepObserver* observer = g_observer.load(std::memory_order_relaxed))
        observer->OnReplaceStep(step, path);
}

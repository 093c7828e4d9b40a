/*
 * Run queues a task under its sender, and a thread that takes the sender's turn runs one task,
 * then sends the sender to the back if another may run. One lock guards the queues, turns and
 * running strands, and is let go while a task works.
 */
#include "server/FairPool.h"

#include <algorithm>

namespace velkora::server {

tFairPool::tFairPool(std::size_t aThreads)
{
    for (std::size_t lThread = 0; lThread < aThreads; ++lThread)
        fThreads.emplace_back(&tFairPool::Work, this);
}

tFairPool::~tFairPool()
{
    Shutdown();
}

void tFairPool::Run(const std::string& aSender, std::function<void()> aTask, const std::string& aStrand)
{
    {
        const std::scoped_lock lLock(fLock);
        // After shutdown a task is dropped without a word to the caller.
        if (fIsShutDown)
            return;
        fTasks[aSender].push_back({aStrand, std::move(aTask)});
        Ready(aSender);
    }
    fWoken.notify_one();
}

void tFairPool::Shutdown()
{
    // Declared outside the locked block, so that the dropped tasks are destroyed without the lock
    // held.
    std::map<std::string, std::deque<tTask>> lDropped;
    {
        const std::scoped_lock lLock(fLock);
        fIsShutDown = true;
        lDropped = std::move(fTasks);
        fTasks.clear();
        fTurns.clear();
    }
    fWoken.notify_all();
    for (std::thread& lThread : fThreads)
        if (lThread.joinable())
            lThread.join();
    fThreads.clear();
}

std::deque<tFairPool::tTask>::iterator tFairPool::NextOf(std::deque<tTask>& aTasks, const std::string& aSender)
{
    // With a task of strand A running and A, B waiting, this passes over A and finds B.
    return std::ranges::find_if(aTasks, [&](const tTask& aTask) {
        return aTask.Strand.empty() || !fRunning.contains({aSender, aTask.Strand});
    });
}

void tFairPool::Ready(const std::string& aSender)
{
    const auto lFound = fTasks.find(aSender);
    if (lFound != fTasks.end() && !fInTurn.contains(aSender)
        && NextOf(lFound->second, aSender) != lFound->second.end()) {
        fInTurn.insert(aSender);
        fTurns.push_back(aSender);
    }
}

void tFairPool::Work()
{
    std::unique_lock lLock(fLock);
    for (;;) {
        fWoken.wait(lLock, [this] { return !fTurns.empty() || fIsShutDown; });
        if (fIsShutDown)
            return;
        const std::string lSender = std::move(fTurns.front());
        fTurns.pop_front();
        fInTurn.erase(lSender);
        auto lFound = fTasks.find(lSender);
        // Always finds a task: a sender gets a turn only with one that may run, and only the
        // turn's taker removes it.
        const auto lNext = NextOf(lFound->second, lSender);
        tTask lTask = std::move(*lNext);
        lFound->second.erase(lNext);
        if (!lTask.Strand.empty())
            fRunning.insert({lSender, lTask.Strand});
        if (lFound->second.empty())
            fTasks.erase(lFound);
        else
            Ready(lSender);
        lLock.unlock();
        lTask.Work();
        // Whatever the task held goes before the lock is taken again.
        lTask.Work = nullptr;
        lLock.lock();
        // The strand's end may free a waiting task whose sender had no turn left.
        if (!lTask.Strand.empty()) {
            fRunning.erase({lSender, lTask.Strand});
            Ready(lSender);
            fWoken.notify_one();
        }
    }
}

} // namespace velkora::server

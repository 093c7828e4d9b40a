#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace velkora::server {

/// Runs tasks on a fixed number of threads, taking them from their senders in turn: a sender who queued many tasks
/// makes another wait for at most one of each before its own. The tasks of one strand of a sender run one at a time,
/// in their order, and while one runs the sender's other tasks go on. Safe on any thread.
class tFairPool {
public:
    explicit tFairPool(std::size_t aThreads);
    ~tFairPool();
    tFairPool(const tFairPool&) = delete;
    tFairPool& operator=(const tFairPool&) = delete;

    /// An empty strand is a task's own.
    void Run(const std::string& aSender, std::function<void()> aTask, const std::string& aStrand = {});
    /// Lets the tasks that run end, drops those that wait, and ends the threads.
    void Shutdown();

private:
    struct tTask {
        std::string Strand;
        std::function<void()> Work;
    };

    void Work();
    /// The first of the sender's tasks that may run now.
    std::deque<tTask>::iterator NextOf(std::deque<tTask>& aTasks, const std::string& aSender);
    /// Gives the sender a turn, where it has a task that may run and has none yet.
    void Ready(const std::string& aSender);

    std::mutex fLock;
    std::condition_variable fWoken;
    /// Each sender's tasks, and the senders that have a task that may run, in the order of their turns.
    std::map<std::string, std::deque<tTask>> fTasks;
    std::deque<std::string> fTurns;
    std::set<std::string> fInTurn;
    /// The senders' strands that have a task running.
    std::set<std::pair<std::string, std::string>> fRunning;
    std::vector<std::thread> fThreads;
    bool fIsShutDown = false;
};

} // namespace velkora::server

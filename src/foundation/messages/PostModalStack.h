#pragma once

#include <functional>
#include <vector>

namespace velkora {

/// Receives the answer, true for yes or OK, and may change it for those that run later.
using tPostModalProc = std::function<void(bool& aAnswer)>;

/// What remains to be done once a question has been answered.
class tPostModalStack {
public:
    void Add(tPostModalProc aProc);
    /// Runs the procedures, the last added first, and forgets them.
    void ExecuteAll(bool aAnswer);

private:
    std::vector<tPostModalProc> fProcs;
};

} // namespace velkora

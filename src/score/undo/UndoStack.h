#pragma once

#include <deque>
#include <memory>
#include <vector>

namespace velkora {

/// Reverses one change.
class tUndoCommand {
public:
    virtual ~tUndoCommand() = default;

    /// Called at most once. False when the change could not be reversed.
    virtual bool Undo() = 0;
};

/// The changes that can be undone, latest on top.
class tUndoStack {
public:
    static constexpr int cUnlimited = -1;

    /// Keeps at most `aDepth` commands, and forgets the oldest.
    explicit tUndoStack(int aDepth = cUnlimited)
        : fDepth(aDepth)
    {
    }

    void Push(std::unique_ptr<tUndoCommand> aUndoCommand);
    /// Reverses the top command and drops it, also when it fails. Refused while a sequence is open.
    bool Undo();

    /// What is pushed between these two is undone as one step. Sequences nest.
    void BeginSequence();
    void EndSequence();

    /// These two throw on an empty stack.
    tUndoCommand& Top() const;
    std::unique_ptr<tUndoCommand> Pop();

    int Size() const { return static_cast<int>(fUndoList.size()); }
    bool Empty() const { return fUndoList.empty(); }
    /// Abandons open sequences too.
    void Clear();

private:
    std::deque<std::unique_ptr<tUndoCommand>> fUndoList;
    std::vector<int> fSequenceStarts; ///< The stack's size at each open `BeginSequence`.
    int fDepth;
};

/// Undoes a whole stack as one step, and succeeds when any of its commands does.
class tUndoSequence final : public tUndoCommand {
public:
    explicit tUndoSequence(tUndoStack aUndoStack)
        : fUndoStack(std::move(aUndoStack))
    {
    }

    bool Undo() override;

private:
    tUndoStack fUndoStack;
};

} // namespace velkora

/*
 * Keeps commands in a deque with the latest at the back, and folds those pushed during a sequence
 * into a single command when it ends.
 */
#include "score/undo/UndoStack.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"

namespace velkora {

void tUndoStack::Push(std::unique_ptr<tUndoCommand> aUndoCommand)
{
    fUndoList.push_back(std::move(aUndoCommand));
    // Trimming waits for open sequences, whose stored sizes would no longer fit if the front
    // moved.
    while (fDepth >= 0 && fSequenceStarts.empty() && Size() > fDepth)
        fUndoList.pop_front();
}

bool tUndoStack::Undo()
{
    return Check(fSequenceStarts.empty(), "_WARNINTERNAL_tUndoStack.Undo: called while constructing an undo sequence")
           && !Empty() && Pop()->Undo();
}

void tUndoStack::BeginSequence()
{
    fSequenceStarts.push_back(Size());
}

void tUndoStack::EndSequence()
{
    if (fSequenceStarts.empty())
        return;
    const int lStart = fSequenceStarts.back();
    fSequenceStarts.pop_back();

    tUndoStack lSequence;
    // Taking from the top and adding at the front keeps the original order.
    while (Size() > lStart)
        lSequence.fUndoList.push_front(Pop());

    if (lSequence.Size() == 1)
        Push(lSequence.Pop());
    else if (!lSequence.Empty())
        Push(std::make_unique<tUndoSequence>(std::move(lSequence)));
}

tUndoCommand& tUndoStack::Top() const
{
    return *At(fUndoList, Size() - 1);
}

std::unique_ptr<tUndoCommand> tUndoStack::Pop()
{
    return TakeAt(fUndoList, Size() - 1);
}

void tUndoStack::Clear()
{
    fUndoList.clear();
    fSequenceStarts.clear();
}

bool tUndoSequence::Undo()
{
    bool lUndidAny = false;
    // A failed command does not stop the ones below it.
    while (!fUndoStack.Empty())
        lUndidAny |= fUndoStack.Pop()->Undo();
    return lUndidAny;
}

} // namespace velkora

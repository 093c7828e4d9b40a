/*
 * Plays the user by registering itself as the program's presenter. Requests are recorded first and
 * then answered from the scripts, at once or through the queue.
 */
#include "support/User.h"

#include "foundation/time/Deferred.h"
#include "support/Rig.h"

#include <optional>

namespace velkora::test {

namespace {

// Takes the front entry off a script. An empty result means that the script has run out, which
// each caller turns into a cancellation.
template <class T>
std::optional<T> Next(std::deque<T>& aScript)
{
    if (aScript.empty())
        return std::nullopt;
    T lNext = aScript.front();
    aScript.pop_front();
    return lNext;
}

// A waiting caller gets its answer before the request returns. Otherwise the answer is queued, so
// the closures passed in must hold copies of what they use.
void Deliver(bool aAtOnce, const tRefProc& aAnswer)
{
    if (aAtOnce)
        aAnswer();
    else
        RunQueued(tOwner::Program(), aAnswer);
}

} // namespace

tScriptedUser& User()
{
    return Rig().User;
}

tScriptedUser::tScriptedUser()
{
    SetPresenter(this);
}

tScriptedUser::~tScriptedUser()
{
    SetPresenter(nullptr);
}

QStringList tScriptedUser::TakeMessages()
{
    QStringList lTexts;
    for (const tDialogRequest& lDialog : std::exchange(Dialogs, {}))
        lTexts.append(lDialog.Text);
    return lTexts;
}

void tScriptedUser::ShowDialog(const tDialogRequest& aRequest, tCloseQueryEvent aOnClose)
{
    Dialogs.push_back(aRequest);
    // A dialog with nothing but OK takes no entry from the script: with Answers = {mrYes}, a
    // notice followed by a question leaves mrYes for the question.
    const tModalResult lAnswer = aRequest.Buttons == tDialogButtons{mbOK} ? mrOk : Next(Answers).value_or(mrCancel);
    Deliver(aRequest.Wait, [aOnClose, lAnswer] { aOnClose(lAnswer); });
}

void tScriptedUser::AskForText(const tInputRequest& aRequest, tCloseQueryStrEvent aOnClose)
{
    InputRequests.push_back(aRequest);
    // The text is taken when asked for, not on delivery, so open requests are matched to the
    // script in the order they were made.
    const auto lTyped = Next(TypedTexts);
    Deliver(aRequest.Wait,
            [aOnClose, lTyped, aRequest] { aOnClose(lTyped.has_value(), lTyped.value_or(aRequest.Default)); });
}

QStringList tScriptedUser::ChooseFiles(const tFileRequest& aRequest)
{
    FileRequests.push_back(aRequest);
    return Next(ChosenFiles).value_or(QStringList());
}

bool tScriptedUser::OpenUrl(const QUrl& aUrl)
{
    OpenedUrls.push_back(aUrl);
    return CanOpenUrls;
}

} // namespace velkora::test

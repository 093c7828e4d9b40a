/*
 * Collects the key bindings of the main window's menu actions into fixed groups, merges them into
 * an HTML page and opens that page on the desktop. The constructors do the work: the base class
 * fills the groups, then the derived class runs them through the template. A finished list is
 * therefore a snapshot, and a changed binding or language needs a new object. An empty page is the
 * sign that the template failed, which ShowShortcutList tests before it writes anything.
 */
#include "screens/shortcuts/ShortcutList.h"

#include "foundation/core/Check.h"
#include "foundation/core/Format.h"
#include "foundation/files/Paths.h"
#include "foundation/files/TextFiles.h"
#include "foundation/messages/Messages.h"
#include "foundation/platform/Desktop.h"
#include "foundation/texts/Strings.h"
#include "foundation/texts/Texts.h"
#include "instruments/toolbar/NoteToolElement.h"
#include "screens/TextIds.h"
#include "screens/main/MainForm.h"
#include "users/reports/HtmlTemplate.h"

#include <QAction>
#include <QMenu>

namespace velkora {
namespace {

const QString cTemplateName = "Tpl_Shortcuts";

QString KeyText(const QKeySequence& aKeys)
{
    return aKeys.toString(QKeySequence::NativeText);
}

} // namespace

QString tShortcutGroup::GetMergedSubTitle(const QString& aFormat) const
{
    return GroupSubTitle.isEmpty() ? QString() : OSFormat(aFormat, GroupSubTitle);
}

tShortcutList::tShortcutList(const tMainForm& aWindow)
{
    FillShortcuts(aWindow);
}

void tShortcutList::AddItem(int aGroupIndex, const QKeySequence& aShortCut, const QString& aDescription)
{
    // Checked before the cast below, which would turn a negative index into a huge one.
    Check(aGroupIndex >= 0 && aGroupIndex < cGroupCount, "tShortcutList.AddItem: aGroupIndex out of range");
    if (aShortCut.isEmpty())
        return;
    fShortcutList[static_cast<std::size_t>(aGroupIndex)].ShortcutList.push_back({KeyText(aShortCut), aDescription});
}

// Adds one row per key sequence, so an action with two shortcuts is listed twice under the same
// description and one without shortcuts not at all.
void tShortcutList::AddAction(int aGroupIndex, const QAction* aAction, const QString& aDescription)
{
    if (!aAction || !aAction->isVisible())
        return;
    // Menu captions mark their access key with an ampersand, which has no place in a printed list.
    const QString lText = aDescription.isEmpty() ? RemoveAmp(aAction->text()) : aDescription;
    for (const QKeySequence& lKeys : aAction->shortcuts())
        AddItem(aGroupIndex, lKeys, lText);
}

// The group numbers are fixed positions in fShortcutList. Group 0 takes its menu actions through
// AddAction, which leaves out hidden ones; the other groups test just that the action exists and
// list its keys even while it is hidden.
void tShortcutList::FillShortcuts(const tMainForm& aWindow)
{
    const auto lItem = [&](const char* aName) { return aWindow.MenuAction(aName); };

    tShortcutGroup& lControl = fShortcutList[0];
    lControl.GroupTitle = gProgStr.Str(37);
    AddAction(0, lItem("MenuItem_NewQuestion"), Text(text::NewQuestion));
    AddAction(0, lItem("MenuItem_RepeatQuestion"), Text(text::PlayQuestion) + " / " + Text(text::BeginRecording));
    AddAction(0, lItem("MenuItem_CtrlButton3"), Text(text::PlayMyAnswer));
    AddAction(0, lItem("MenuItem_CtrlButton4"), Text(text::Evaluate) + " / " + Text(text::PlayQuestion));
    AddAction(0, lItem("MenuItem_Undo"));
    // The keys of these four moves are written out here and not read from an action, so a change
    // of those keys has to be repeated here.
    AddItem(0, QKeySequence(Qt::CTRL | Qt::Key_Left), Text(text::ShortcutPreviousNote));
    AddItem(0, QKeySequence(Qt::CTRL | Qt::Key_Right), Text(text::ShortcutNextNote));
    AddItem(0, QKeySequence(Qt::CTRL | Qt::Key_Up), Text(text::ShortcutNoteUp));
    AddItem(0, QKeySequence(Qt::CTRL | Qt::Key_Down), Text(text::ShortcutNoteDown));
    AddAction(0, lItem("MenuItem_PlayTonic"), gProgStr.Str(1935));

    fShortcutList[1].GroupTitle = Text(text::ShortcutsGeneral);
    for (const char* lName : {"MenuItem_Help", "MenuItem_ExerciseOptions", "MenuItem_Preferences"})
        if (const QAction* lAction = lItem(lName))
            for (const QKeySequence& lKeys : lAction->shortcuts())
                AddItem(1, lKeys, RemoveAmp(lAction->text()).remove("..."));

    fShortcutList[2].GroupTitle = gProgStr.Str(3439);
    // The double accidentals are left out: they have no keys of their own.
    for (const auto& [lName, lTool] : NoteMenuTools())
        if (lTool != tNoteToolElement::nteDoubleFlat && lTool != tNoteToolElement::nteDoubleSharp)
            if (const QAction* lAction = lItem(lName.toUtf8().constData()))
                for (const QKeySequence& lKeys : lAction->shortcuts())
                    AddItem(2, lKeys, RemoveAmp(GetNoteToolText(lTool)));

    tShortcutGroup& lIntervals = fShortcutList[3];
    const QAction* lAddInterval = lItem("MenuItem_AddInterval");
    lIntervals.GroupTitle = gProgStr.Str(3439) + " - " + (lAddInterval ? RemoveAmp(lAddInterval->text()) : "");
    lIntervals.GroupSubTitle = Text(text::AddIntervalSubtitle);
    // Takes the first shortcut of each entry in the submenu. Separators and entries without a key
    // have an empty one, which AddItem drops.
    if (lAddInterval && lAddInterval->menu())
        for (const QAction* lAction : lAddInterval->menu()->actions())
            AddItem(3, lAction->shortcut(), RemoveAmp(lAction->text()));
}

// The groups are already filled when the body runs, as the base class is constructed first.
tHTMLShortcutList::tHTMLShortcutList(const tMainForm& aWindow)
    : tShortcutList(aWindow)
{
    WriteShortcutsToHTML();
}

void tHTMLShortcutList::WriteShortcutsToHTML()
{
    tHTMLtemplate lTemplate;
    // All five sections are asked for at once, so the code below can use each section pointer
    // without a null test. A section used there must also be named in this list.
    const QString lMissing = lTemplate.LoadFromResource(
        cTemplateName, {"DocHeader", "GroupHeader", "GroupSubHeader", "ShortcutBody", "DocFooter"});
    if (!lMissing.isEmpty()) {
        OSShowMessage(omtAlert, "tHTMLShortcutList.WriteShortcutsToHTML: Invalid template: " + cTemplateName,
                      "Missing sections: " + lMissing);
        return;
    }
    QString lHtml;
    lTemplate.GetTemplateSection("DocHeader")->AddMergedContent(lHtml, {"DocTitle"}, {gProgStr.Str(81) + " - Linux"});
    for (const tShortcutGroup& lGroup : Groups()) {
        lTemplate.GetTemplateSection("GroupHeader")->AddMergedContent(lHtml, {"GroupTitle"}, {lGroup.GroupTitle});
        if (!lGroup.GroupSubTitle.isEmpty())
            lTemplate.GetTemplateSection("GroupSubHeader")
                ->AddMergedContent(lHtml, {"GroupSubTitle"}, {lGroup.GroupSubTitle});
        for (const tShortCutStr& lEntry : lGroup.ShortcutList)
            lTemplate.GetTemplateSection("ShortcutBody")
                ->AddMergedContent(lHtml, {"Shortcut", "Description"},
                                   {lEntry.ShortcutStr, lEntry.ShortcutDescription});
    }
    lHtml += lTemplate.GetTemplateSection("DocFooter")->Text() + "\r\n";
    // Assigned last, so that fHtml stays empty when the template was rejected.
    fHtml = lHtml;
}

bool tHTMLShortcutList::SaveToFile(const QString& aFileName) const
{
    return WriteFileBytes(aFileName, QByteArray("\xEF\xBB\xBF") + fHtml.toUtf8());
}

void ShowShortcutList(const tMainForm& aWindow)
{
    const QString lPath = gPath.GetTempFolder() + "Shortcuts.html";
    // Built before the file is touched: a broken template leaves an earlier page as it was.
    const tHTMLShortcutList lList(aWindow);
    if (lList.Html().isEmpty())
        return; // reported
    if (!lList.SaveToFile(lPath))
        OSShowMessage(omtAlert, Text(text::ShortcutListNotSaved, lPath));
    else
        OSOpenFile(lPath); // which says where the page lies when no program can show it
}

} // namespace velkora

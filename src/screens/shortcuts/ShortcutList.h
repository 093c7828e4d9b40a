#pragma once

#include <QKeySequence>
#include <QString>

#include <array>
#include <vector>

class QAction;

namespace velkora {

class tMainForm;

struct tShortCutStr {
    QString ShortcutStr;
    QString ShortcutDescription;
};

struct tShortcutGroup {
    QString GroupTitle;
    QString GroupSubTitle;
    std::vector<tShortCutStr> ShortcutList;

    /// Empty without a subtitle, else the format with the subtitle in place of its "%s".
    QString GetMergedSubTitle(const QString& aFormat) const;
};

/// The keyboard shortcuts in force, in four groups: the exercise's controls, the window, the note tools and the
/// intervals that can be added. Captions and keys are read from the live menus, so they follow the language and
/// the bindings of the moment.
class tShortcutList {
public:
    static constexpr int cGroupCount = 4;

    explicit tShortcutList(const tMainForm& aWindow);

    /// An empty shortcut adds nothing. Throws for a group outside 0 to 3.
    void AddItem(int aGroupIndex, const QKeySequence& aShortCut, const QString& aDescription);
    /// With the action's own text; a missing or hidden action adds nothing.
    void AddAction(int aGroupIndex, const QAction* aAction, const QString& aDescription = {});

    const std::array<tShortcutGroup, cGroupCount>& Groups() const { return fShortcutList; }

private:
    void FillShortcuts(const tMainForm& aWindow);

    std::array<tShortcutGroup, cGroupCount> fShortcutList;
};

/// The list as a page of HTML, from the template "Tpl_Shortcuts".
class tHTMLShortcutList : public tShortcutList {
public:
    explicit tHTMLShortcutList(const tMainForm& aWindow);

    /// Empty when the template lacked a section; that has been reported.
    const QString& Html() const { return fHtml; }
    /// In UTF-8 with a byte-order mark. False when it could not be written.
    bool SaveToFile(const QString& aFileName) const;

private:
    void WriteShortcutsToHTML();

    QString fHtml;
};

/// Writes "Shortcuts.html" into the user's private temporary folder and opens it.
void ShowShortcutList(const tMainForm& aWindow);

} // namespace velkora

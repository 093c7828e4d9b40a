/*
 * Checks what the program hands to the desktop, with a test user who records opened addresses and
 * messages and can be told to refuse them. Addresses pass a filter before they are opened, mails
 * are encoded into a mailto address, and a refusal must end in something the user can read. The
 * rest covers shortcuts, converted between stored words and Qt keys, and the separators of a menu.
 */
#include "foundation/platform/Desktop.h"

#include "foundation/platform/Shortcuts.h"
#include "support/Reports.h"
#include "support/User.h"

#include "foundation/files/Paths.h"
#include "foundation/files/TextFiles.h"
#include "foundation/settings/ProductSettings.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include <gtest/gtest.h>

namespace velkora {
namespace {

using test::User;

TEST(Desktop, OpensOnlyWebAndMailAddressesAndTheProgramsOwnPages)
{
    const QString lOwnPage = gPath.GetSitePagesFolder() + "support/index.html";
    ASSERT_TRUE(QFileInfo(lOwnPage).isFile());
    // Several entries nearly pass: "httpd.sh" and "httpx:" begin like a web address,
    // "../Product.ini" begins with the pages folder but leads out of it, and "none.html" lies
    // inside but does not exist.
    for (const QString& lRefused :
         QStringList{"/bin/sh", "file:///bin/sh", "httpd.sh", "httpx://a.example", "javascript:x", "",
                     QUrl::fromLocalFile(gPath.GetSitePagesFolder() + "../Product.ini").toString(),
                     QUrl::fromLocalFile(gPath.GetSitePagesFolder() + "support/none.html").toString()})
        EXPECT_FALSE(OSOpenURL(lRefused)) << lRefused;
    EXPECT_TRUE(User().OpenedUrls.empty());
    EXPECT_TRUE(OSOpenURL("https://a.example/"));
    EXPECT_TRUE(OSOpenURL(QUrl::fromLocalFile(lOwnPage).toString()));
    ASSERT_EQ(User().OpenedUrls.size(), 2);
    EXPECT_EQ(User().OpenedUrls[1].toLocalFile(), lOwnPage);
}

TEST(Desktop, KeepsTheFieldsOfAMailApart)
{
    ASSERT_TRUE(OSMailTo("a@b.example", "C# & 50%?", "x\ny"));
    // The characters #, &, % and ? would end or split the subject if they stood unescaped, and a
    // line break in the body is sent as CR LF.
    EXPECT_EQ(User().OpenedUrls.front().toString(QUrl::FullyEncoded),
              "mailto:a@b.example?subject=C%23%20%26%2050%25%3F&body=x%0D%0Ay");

    // Where no address is named, no mail is begun to one that cannot exist.
    User().OpenedUrls.clear();
    OSSendFeedbackMail();
    EXPECT_TRUE(User().OpenedUrls.empty());
    EXPECT_TRUE(User().TakeMessages().empty());

    gProductSettings.SetValue("FeedbackMail", "us@velkora.example");
    OSSendFeedbackMail();
    ASSERT_EQ(User().OpenedUrls.size(), 1);
    EXPECT_TRUE(User().OpenedUrls.front().toString().startsWith("mailto:us@velkora.example?subject=Velkora"));
    // When the mail cannot be opened, the address itself is reported, so the user can still write
    // by hand.
    test::ExpectReport("Please write to us at us@velkora.example");
    User().CanOpenUrls = false;
    OSSendFeedbackMail();
}

TEST(Desktop, NamesAFileThatNoProgramCouldShow)
{
    const QString lPath = QDir::temp().filePath("velkora-plan.html");
    ASSERT_TRUE(WriteFileBytes(lPath, "<html></html>"));
    EXPECT_TRUE(OSOpenFile(lPath));
    EXPECT_TRUE(User().Dialogs.empty());

    User().CanOpenUrls = false;
    // Only the failure may produce a message, and exactly one, which names the path.
    EXPECT_FALSE(OSOpenFile(lPath));
    const QStringList lMessages = User().TakeMessages();
    ASSERT_EQ(lMessages.size(), 1);
    EXPECT_TRUE(lMessages.front().contains(lPath)) << lMessages.front().toStdString();
    QFile::remove(lPath);
}

TEST(Shortcuts, TranslateBetweenWordsAndKeys)
{
    const struct {
        tShortCut Word;
        // The low byte is the key and the high bits are the modifiers: 0x4039 is 0x4000 for Ctrl
        // plus 0x39 for 9. Digits of the keypad have codes of their own, so 0x62 needs
        // KeypadModifier to survive the way back.
        QKeyCombination Key;
    } cCases[] = {{0xA041, Qt::SHIFT | Qt::ALT | Qt::Key_A},
                  {0x4039, Qt::CTRL | Qt::Key_9},
                  {0x7B, Qt::Key_F12},
                  {0x26, Qt::Key_Up},
                  {0x62, Qt::KeypadModifier | Qt::Key_2}};
    for (const auto& lCase : cCases) {
        EXPECT_EQ(KeyToShortCut(lCase.Key), lCase.Word);
        EXPECT_EQ(ShortCutToKeySequence(lCase.Word), QKeySequence(lCase.Key)) << lCase.Word;
    }
    // A key code of 300 does not fit into the low byte. The result is 0, which stands for no
    // shortcut and turns into an empty sequence.
    EXPECT_EQ(OSMakeShortCut(300, Qt::ShiftModifier), 0);
    EXPECT_TRUE(ShortCutToKeySequence(0).isEmpty());

    QAction lAction;
    AddShortCuts(lAction, {cShortCutCommand | 'Z', 0x0D});
    EXPECT_TRUE(OSActionHasShortCut(lAction, Qt::CTRL | Qt::Key_Z));
    // The word 0x0D also covers the Enter key of the keypad, which Qt treats as a key different
    // from Return.
    EXPECT_TRUE(OSActionHasShortCut(lAction, Qt::KeypadModifier | Qt::Key_Enter));
    EXPECT_FALSE(OSActionHasShortCut(lAction, Qt::Key_Z));
}

TEST(Shortcuts, ShowsSeparatorsOnlyBetweenItems)
{
    // "v" is a visible item, "h" a hidden one, "-" a separator.
    const struct {
        QString Items;
        // In "v-h-v" both separators would meet once the hidden item is gone, so one of them goes
        // too. Those left at the start or the end disappear as well.
        const char* Shown;
    } cCases[] = {{"v-h-v", "v-v"}, {"v-h", "v"}, {"h-v--", "v"}};
    for (const auto& lCase : cCases) {
        QMenu lMenu;
        for (const QChar lItem : lCase.Items) {
            // The item's letter becomes its text, so the visible actions can be read back as a
            // string.
            QAction* lAction = lMenu.addAction(lItem);
            lAction->setSeparator(lItem == u'-');
            lAction->setVisible(lItem != u'h');
        }
        OSUpdateMenuSeparators(lMenu.actions());
        QString lShown;
        for (const QAction* lAction : lMenu.actions())
            if (lAction->isVisible())
                lShown += lAction->text();
        EXPECT_EQ(lShown, lCase.Shown) << lCase.Items;
    }
}

} // namespace
} // namespace velkora

/*
 * Renders the agreement dialog with a realistic multi-paragraph text and checks its pixel size and
 * button layout. It then saves the grab as a screenshot under MARLO_SCREENSHOT_DIR. The text is
 * written to a temporary file because AgreementView loads from a path.
 */
#include <agreement/AgreementView.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "support/HangGuard.h"

namespace {

const char terms[] =
    "END-USER LICENSE AGREEMENT\n\n"
    "Please read this agreement carefully before using Vexo Image Compressor.\n\n"
    "1. Grant of licence. You may install and use the program on any number of computers "
    "that you own or control, for personal or business purposes.\n\n"
    "2. Restrictions. You may not sell, rent or lend the program, nor remove its notices.\n\n"
    "3. Privacy. The program reports anonymous usage statistics to improve its features. "
    "No image or document you compress ever leaves your computer.\n\n"
    "4. No warranty. The program is provided \"as is\", without warranty of any kind.\n\n"
    "5. Limitation of liability. In no event shall the maker be liable for any damages "
    "arising out of the use of or inability to use the program.\n\n"
    "By choosing Accept you agree to these terms.\n";

TEST(AgreementScreen, TheDialogWithARealTextIsGrabbed)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("eula.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(terms);
    file.close();

    Agreement::AgreementView view(path);
    view.show();
    // Bounded by hangGuardMs, so a window that never appears fails the test instead of blocking
    // it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, marlo::test::hangGuardMs));
    // grab() paints at once; pending layout requests go first.
    QCoreApplication::sendPostedEvents();
    const QPixmap shot = view.grab();
    // grab() returns device pixels, so the logical 540×420 is scaled by the pixmap's ratio; at
    // ratio 2 that is 1080×840.
    EXPECT_EQ(shot.size(), QSize(540, 420) * shot.devicePixelRatio());
    // The buttons sit at the bottom right, Cancel before Accept.
    const auto* accept = view.findChild<QPushButton*>("acceptButton");
    const auto* cancel = view.findChild<QPushButton*>("cancelButton");
    EXPECT_LT(cancel->geometry().right(), accept->geometry().left());
    // right() is the last pixel inside the button. width − right − 1 is therefore the gap to the
    // dialog's edge, which must be 20.
    EXPECT_EQ(view.width() - accept->geometry().right() - 1, 20);

    // mkpath also succeeds when the folder already exists, so repeated runs overwrite the same
    // file.
    ASSERT_TRUE(QDir().mkpath(MARLO_SCREENSHOT_DIR));
    EXPECT_TRUE(shot.save(QStringLiteral(MARLO_SCREENSHOT_DIR "/agreement.png")));
}

}  // namespace

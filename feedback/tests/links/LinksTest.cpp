/*
 * Checks three pieces of the feedback library: how UrlParams appends its query parameters, how
 * Links::reset swaps the installed link table, and how MetaTypeInit registers Ad, Message and
 * MessageAction so they can travel in QVariants and meta-type copies. UrlParams is used as a
 * global instance. Each case first creates it with a source, a locale and an affiliate, then calls
 * addParams, then deletes it with deleter. Once it has been deleted, addParams returns an empty
 * string.
 */
#include <feedback/Ad.h>
#include <feedback/Communication.h>
#include <feedback/Links.h>
#include <feedback/Message.h>
#include <feedback/MetaTypeInit.h>
#include <feedback/UrlParams.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariant>
#include <gtest/gtest.h>

#include <base/Platform.h>

#include "support/TestLinks.h"

using Feedback::UrlParams;

namespace {

TEST(UrlParams, ParametersFollowTheUrlInTheirFixedOrder)
{
    // Option flags that the cases combine with "|". The expected strings show the order source,
    // affiliate, redirect-locale, download, whatever order the flags are given in.
    const auto L = UrlParams::Options(UrlParams::LocaleOption);
    const auto D = UrlParams::Options(UrlParams::DownloadOption);
    struct Case {
        QString locale;
        QString affiliate;
        QString url;
        UrlParams::Options options;
        QString expected;
    };
    // Traced rules: an address containing "source=" gets no source, and one containing
    // "affiliate=" gets no affiliate. "en" locales add no redirect-locale; zh_TW becomes zh-TW,
    // zh_HK becomes zh, pt_PT becomes pt and pt_BR becomes pt-BR. The affiliate is appended
    // unencoded, and "#top" is not treated specially: the parameters follow it.
    const Case cases[] = {
        {"de", "", "https://h.test/help", L, "https://h.test/help?source=imagecompressor&redirect-locale=de"},
        {"de", "", "https://h.test/help", {}, "https://h.test/help?source=imagecompressor"},
        {"de", "", "https://h.test/p?a=1", L, "https://h.test/p?a=1&source=imagecompressor&redirect-locale=de"},
        {"de", "aff", "https://h.test/source=x", L, "https://h.test/source=x?affiliate=aff&redirect-locale=de"},
        {"de", "aff", "https://h.test/?affiliate=mine", {}, "https://h.test/?affiliate=mine&source=imagecompressor"},
        {"en", "", "https://h.test/", L, "https://h.test/?source=imagecompressor"},
        {"en_GB", "", "https://h.test/", L, "https://h.test/?source=imagecompressor"},
        {"zh_TW", "", "u", L, "u?source=imagecompressor&redirect-locale=zh-TW"},
        {"zh_HK", "", "u", L, "u?source=imagecompressor&redirect-locale=zh"},
        {"pt_PT", "", "u", L, "u?source=imagecompressor&redirect-locale=pt"},
        {"pt_BR", "", "u", L, "u?source=imagecompressor&redirect-locale=pt-BR"},
        {"de", "a&b c", "u", {}, "u?source=imagecompressor&affiliate=a&b c"},
        {"de", "", "", L, "?source=imagecompressor&redirect-locale=de"},
        {"de", "", "https://h.test/p#top", D, "https://h.test/p#top?source=imagecompressor&download=true"},
        {"fr", "x", "u", L | D, "u?source=imagecompressor&affiliate=x&redirect-locale=fr&download=true"},
    };
    for (const auto& c : cases) {
        // A fresh instance per case, so this case's locale and affiliate apply; deleting it
        // afterwards keeps it from leaking into the next case.
        UrlParams::create(QStringLiteral("imagecompressor"), c.locale, c.affiliate);
        EXPECT_EQ(UrlParams::addParams(c.url, c.options), c.expected) << c.locale.toStdString() << " " << c.url.toStdString();
        UrlParams::deleter();
    }
    // Here no instance exists after the last deleter, so the result is an empty QString rather
    // than the bare address.
    EXPECT_EQ(UrlParams::addParams("https://h.test/", L), QString());
}

TEST(Links, ResetInstallsTheTableAndDeletesTheOneBefore)
{
    bool firstGone = false;
    auto first = std::make_unique<marlo::test::TestLinks>();
    first->onDestroyed = [&firstGone] { firstGone = true; };
    // The pointer is kept before the move, because the unique_ptr is empty after it is handed to
    // reset.
    marlo::test::TestLinks* raw = first.get();
    Feedback::Links::reset(std::move(first));
    EXPECT_EQ(Feedback::Links::instance(), raw);
    // Installing a second table destroys the first; its onDestroyed callback sets firstGone.
    Feedback::Links::reset(std::make_unique<marlo::test::TestLinks>());
    EXPECT_TRUE(firstGone);
    EXPECT_NE(Feedback::Links::instance(), nullptr);
    // Passing null clears the installed table.
    Feedback::Links::reset(nullptr);
    EXPECT_EQ(Feedback::Links::instance(), nullptr);
}

TEST(MetaTypeInit, TheAdTravelsInVariantsOnceRegistered)
{
    bool extra = false;
    // The registration is added before registerTypes, which has run it by the time it returns.
    Feedback::MetaTypeInit::addRegistration([&extra] { extra = true; });
    Feedback::MetaTypeInit init;
    Feedback::MetaTypeInit::registerTypes();
    EXPECT_NE(QMetaType::type("Feedback::Ad"), int(QMetaType::UnknownType));
    EXPECT_TRUE(extra);

    Feedback::Ad ad;
    ad.valid = true;
    ad.id = "a1";
    ad.url = "https://ads.test/1";
    const QVariant variant = QVariant::fromValue(ad);
    EXPECT_STREQ(variant.typeName(), "Feedback::Ad");
    const auto back = variant.value<Feedback::Ad>();
    EXPECT_TRUE(back.valid);
    EXPECT_EQ(back.id, "a1");
    // A default-constructed Ad is not valid.
    EXPECT_FALSE(Feedback::Ad().valid);
}

TEST(MetaTypeInit, MessagesTravelByTheirRegisteredNames)
{
    Feedback::MetaTypeInit::registerTypes();
    const int messageType = QMetaType::type("Feedback::Message");
    const int actionType = QMetaType::type("Feedback::MessageAction");
    ASSERT_NE(messageType, int(QMetaType::UnknownType));
    ASSERT_NE(actionType, int(QMetaType::UnknownType));
    // The id found by name matches the compile-time id, so both names resolve to one registration.
    EXPECT_EQ(messageType, qMetaTypeId<Feedback::Message>());
    EXPECT_EQ(actionType, qMetaTypeId<Feedback::MessageAction>());

    Feedback::Message message;
    message.id = "m-1";
    message.title = "Hello";
    message.content = "Body";
    message.permanent = true;
    message.actions = {{"Open", "https://example.test/a"}, {"Later", ""}};
    message.attributes = {{"color", "red"}, {"a", "1"}};

    // A copy made through the meta-type system (what a queued signal does).
    void* copy = QMetaType::create(messageType, &message);
    ASSERT_NE(copy, nullptr);
    const Feedback::Message back = *static_cast<Feedback::Message*>(copy);
    QMetaType::destroy(messageType, copy);
    EXPECT_EQ(back, message);
    EXPECT_EQ(back.actions.at(0).title, "Open");
    // attributes comes back key-ordered: "a" is first even though it was listed after "color".
    EXPECT_EQ(back.attributes.firstKey(), "a");
    EXPECT_FALSE(Feedback::Message().permanent);
    // Equality compares fields, so a filled message differs from a default one.
    EXPECT_FALSE(back == Feedback::Message());
}

}  // namespace

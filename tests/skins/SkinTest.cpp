// The skin mechanism: named states, named parts handed to the host, the registry of skins.
#include "skins/Skin.h"
#include "skins/SkinRegistry.h"
#include "support/LogCapture.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {
// Records each state change as old>new, so a test can compare the whole order of entries.
class TwoPartSkin : public Skin
{
public:
    TwoPartSkin() : Skin({"up", "down", "disabled"}) {}
    QStringList entered;

protected:
    void createParts() override
    {
        addPart("label", new QLabel(host()));
        addPart("icon", new QWidget(host()));
    }
    void enterState(const QString& oldState, const QString& newState) override { entered << oldState + ">" + newState; }
};

struct Host : QWidget, SkinHost
{
    QStringList parts;
    // A part made under another parent would be listed as label(elsewhere), so the plain names
    // expected below also prove the parentage.
    void partAdded(const QString& name, QWidget* part) override
    {
        parts << name + (part->parentWidget() == this ? "" : "(elsewhere)");
    }
};
} // namespace

TEST(Skin, PartsReachTheHostAndStatesFallBackToTheFirst)
{
    Host host;
    TwoPartSkin skin;
    // The host goes in twice, as the widget to dress and as the receiver of its parts. Both parts
    // are made within this call.
    skin.attach(&host, &host);
    EXPECT_EQ(host.parts, (QStringList{"label", "icon"}));
    EXPECT_EQ(skin.partNames(), (QStringList{"label", "icon"}));
    EXPECT_NE(qobject_cast<QLabel*>(skin.part("label")), nullptr);
    EXPECT_EQ(skin.currentState(), "up");
    skin.setCurrentState("down");
    skin.setCurrentState("down");    // no second entry
    skin.setCurrentState("hovered"); // unknown: looks like the first
    EXPECT_EQ(skin.currentState(), "up");
    // The first entry has an empty old state: it is the start in the first state.
    EXPECT_EQ(skin.entered, (QStringList{">up", "up>down", "down>up"}));
}

TEST(SkinRegistry, MakesTheSkinOfAHostKind)
{
    // The registry is static, so this kind stays registered for later tests in the same process.
    SkinRegistry::registerSkin("Test.twoParts", [] { return std::make_unique<TwoPartSkin>(); });
    auto skin = SkinRegistry::create("Test.twoParts");
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->states().first(), "up");
    // The capture must exist before the call whose message it is to catch.
    LogCapture log;
    EXPECT_EQ(SkinRegistry::create("Test.none"), nullptr);
    EXPECT_TRUE(log.contains("no skin for Test.none"));
}

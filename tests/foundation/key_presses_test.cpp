// The application's record of key presses, fed key events as the window
// system and assistive technology deliver them, on a clock of the test's:
// which events are presses of the keyboard (also when delivered again, no
// longer spontaneous), and when a key was pressed by its own time, a key
// handled late by a busy program keeping its time, across the wrap of the
// window system's 32-bit clock.

#include "foundation/widgets/key_presses.h"

#include "support/scoped_value.h"
#include "support/widget_application.h"

#include <QKeyEvent>
#include <QObject>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

namespace key_presses_test {

using std::chrono::milliseconds;

// The record on the application, on the case's clock (a new clock forgets
// what the record saw before).
class KeyRecord : public ::testing::Test, public qv_test::WidgetApplication {
protected:
    KeyRecord() { qv::record_key_presses(); }

    // A key event delivered to an object of the program, as the
    // accessibility bridge delivers it again: sent, not spontaneous.
    std::unique_ptr<QKeyEvent> Deliver(QEvent::Type type, quint32 scanCode, std::uint32_t time)
    {
        auto key = std::make_unique<QKeyEvent>(type, Qt::Key_N, Qt::NoModifier, scanCode, 0, 0, QStringLiteral("n"));
        key->setTimestamp(time);
        QCoreApplication::sendEvent(&receiver, key.get());
        return key;
    }

    milliseconds now{100000};
    const qv_test::ScopedSetting<qv::KeyClock> clock{qv::key_clock, qv::set_key_clock,
                                                     qv::KeyClock([this] { return now; })};
    QObject receiver;
};

struct DeliveryCase {
    const char* name;
    QEvent::Type type;
    quint32 scanCode;
    bool pressed; // a press of the keyboard: the user is typing
};

void PrintTo(const DeliveryCase& c, std::ostream* out)
{
    *out << c.name;
}

class KeysDelivered : public KeyRecord, public ::testing::WithParamInterface<DeliveryCase> {};

TEST_P(KeysDelivered, CountAsTypingWhenPressedOnTheKeyboard)
{
    const DeliveryCase& c = GetParam();
    ASSERT_FALSE(qv::user_is_typing());
    const auto key = Deliver(c.type, c.scanCode, 5000);
    EXPECT_EQ(qv::pressed_on_keyboard(*key), c.pressed);
    EXPECT_EQ(qv::user_is_typing(), c.pressed);
    now += qv::kTypingPause;
    EXPECT_FALSE(qv::user_is_typing()) << "typing after a pause";
}

INSTANTIATE_TEST_SUITE_P(
    Deliveries, KeysDelivered,
    ::testing::Values(DeliveryCase{"PressDeliveredAgain", QEvent::KeyPress, 57, true},
                      DeliveryCase{"ShortcutOfferDeliveredAgain", QEvent::ShortcutOverride, 57, true},
                      // A key event a program makes up has no scan code.
                      DeliveryCase{"PressMadeUp", QEvent::KeyPress, 0, false},
                      DeliveryCase{"Release", QEvent::KeyRelease, 57, false}),
    [](const ::testing::TestParamInfo<DeliveryCase>& p) { return std::string(p.param.name); });

struct Press {
    std::uint32_t time; // the key's own, on the window system's clock
    milliseconds handled;
    milliseconds pressedAt;
};

struct PressCase {
    const char* name;
    std::vector<Press> presses;
};

void PrintTo(const PressCase& c, std::ostream* out)
{
    *out << c.name;
}

class KeysHandled : public KeyRecord, public ::testing::WithParamInterface<PressCase> {};

TEST_P(KeysHandled, KeepTheTimeOfThePress)
{
    for (const Press& press : GetParam().presses) {
        now = press.handled;
        const auto key = Deliver(QEvent::KeyPress, 57, press.time);
        EXPECT_EQ(qv::pressed_at(*key).count(), press.pressedAt.count()) << "the key of time " << press.time;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Times, KeysHandled,
    ::testing::Values(
        // A key without a time was pressed when it is handled.
        PressCase{"NoTime", {{0, milliseconds(7000), milliseconds(7000)}}},
        // The first key, handled at once, sets the delay; the next is
        // handled 500 ms late, the third sooner than the first.
        PressCase{"HandledLate",
                  {{1000, milliseconds(5000), milliseconds(5000)},
                   {1500, milliseconds(6000), milliseconds(5500)},
                   {2000, milliseconds(5990), milliseconds(5990)},
                   {2100, milliseconds(6090), milliseconds(6090)}}},
        PressCase{"AcrossTheClocksWrap",
                  {{0xFFFFFF00u, milliseconds(5000), milliseconds(5000)},
                   {0x100u, milliseconds(5812), milliseconds(5512)}}}),
    [](const ::testing::TestParamInfo<PressCase>& p) { return std::string(p.param.name); });

} // namespace key_presses_test

/*
 * Pauses and resumes the app and reads back which reminders the notification manager holds. A
 * pause schedules the next calendar day's reminders at once, and a resume cancels everything
 * pending after 2 s of real time. A test that pauses twice must therefore wait that delay out or
 * clear the list itself. The local clock is replaced for each pause, so the expected dates are
 * fixed, while notifications sent directly are timed from the real clock.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "services/OfflineNotification.h"
#include "services/ServicesFixture.h"

namespace {

class OfflineNotificationTest : public Testing::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        hub = StartServices();  // the notifications come with the global managers
        notifications = OfflineNotification::InstanceRaw();
        ASSERT_TRUE(notifications && notifications->manager);
        manager = notifications->manager.Get();
        // The cloud manager's built-in value is 0, with which a pause schedules nothing.
        hub->cloudManager->_enable_offline_notify = 1;
    }

    // Pauses at this local time and gives the reminders scheduled, as "channel yyyy-MM-dd HH:mm".
    std::vector<std::string> PauseAt(Engine::DateTime now) {
        // The time is captured by value, as this function object stays in place after the helper
        // has returned.
        notifications->localNow = [now] { return now; };
        Engine::Application::SetApplicationPaused(true);
        std::vector<std::string> scheduled;
        // Lists everything pending, not just what this pause added, so leftovers from an earlier
        // pause would show up in the result. Each delivery time is dereferenced and must be set.
        for (const Platform::PendingNotification& p : manager->PendingNotifications())
            scheduled.push_back(p.notification.group + " " +
                                p.notification.deliveryTime->ToString("yyyy-MM-dd HH:mm"));
        return scheduled;
    }

    QMXManager* hub = nullptr;
    OfflineNotification* notifications = nullptr;
    Platform::LocalNotificationManager* manager = nullptr;
};

TEST_F(OfflineNotificationTest, APauseSchedulesTheNextCalendarDaysThreeReminders) {
    EXPECT_EQ(
        PauseAt(Engine::DateTime(2026, 3, 10, 23, 30, 0)),
        (std::vector<std::string>{"8h 2026-03-11 08:00", "16h 2026-03-11 16:00", "21h 2026-03-11 21:00"}));
    for (const Platform::PendingNotification& p : manager->PendingNotifications()) {
        EXPECT_TRUE(p.notification.shouldAutoCancel);
        EXPECT_FALSE(p.notification.title.empty());
    }
    Engine::Application::SetApplicationPaused(false);
    // Outlasts the 2 s before a resume cancels. Without the wait the second list would hold the
    // first three reminders as well, six in all.
    Seconds(2.5f);
    // Ten minutes after midnight the same day's 08:00 is skipped.
    EXPECT_EQ(
        PauseAt(Engine::DateTime(2026, 3, 11, 0, 10, 0)),
        (std::vector<std::string>{"8h 2026-03-12 08:00", "16h 2026-03-12 16:00", "21h 2026-03-12 21:00"}));
    // Still three after two rounds of scheduling: channels are not added again with each pause.
    EXPECT_EQ(manager->Channels().size(), 3u);
    EXPECT_EQ(manager->Channels()[1].name, "Afternoon Channel");
}

TEST_F(OfflineNotificationTest, AResumeCancelsEverything2RealSecondsLaterEvenAtSpeed0) {
    notifications->SendNotification("Daily Reward", "Your reward is ready to receive!",
                                    Engine::DateTime::Now().AddHours(24), 1, false);
    // The pause is set 30 days ahead, so its three reminders lie beyond the one sent for 24 hours
    // from now. Together they make the four below, with the directly sent one first.
    PauseAt(Engine::DateTime::Now().AddDays(30));  // reminders not yet due
    ASSERT_EQ(manager->PendingNotifications().size(), 4u);
    EXPECT_EQ(manager->PendingNotifications()[0].notification.group, "8h") << "no channel means 8h";
    EXPECT_EQ(manager->PendingNotifications()[0].notification.badgeNumber, 1);

    // At speed 0 a delay in game time would never end, so the cancel has to count real time. The
    // waits check both sides of it: 1.5 s is too early, 2.5 s in total is enough.
    Engine::Time::SetTimeScale(0);  // a frozen run
    Engine::Application::SetApplicationPaused(false);
    Seconds(1.5f);
    EXPECT_EQ(manager->PendingNotifications().size(), 4u);
    Seconds(1);
    EXPECT_TRUE(manager->PendingNotifications().empty());
    // The speed is static state and would otherwise stay at 0 for whatever runs next.
    Engine::Time::SetTimeScale(1);
}

TEST_F(OfflineNotificationTest, WithTheRemoteSwitchOffAPauseSchedulesNothing) {
    hub->cloudManager->_enable_offline_notify = 0;
    EXPECT_TRUE(PauseAt(Engine::DateTime(2026, 3, 10, 12, 0, 0)).empty());
}

TEST_F(OfflineNotificationTest, WithFiveTextsTheSlotsOutOfRangeAreLoggedAndSkipped) {
    // Five texts cover the 8h slot but none of the 21h slot. The 16h slot is left unasserted, and
    // the 20 rounds check that the other two outcomes hold every time.
    notifications->listNotiData.resize(5);
    for (int round = 0; round < 20; ++round) {
        Engine::Log::BeginCapture();
        std::vector<std::string> scheduled = PauseAt(Engine::DateTime(2026, 3, 10, 12, 0, 0));
        std::string log = Engine::Log::EndCapture();
        ASSERT_GE(scheduled.size(), 1u);
        EXPECT_EQ(scheduled[0], "8h 2026-03-11 08:00") << "the morning's texts are all there";
        for (const std::string& s : scheduled) EXPECT_EQ(s.find("21h"), std::string::npos);
        EXPECT_NE(log.find("QMX error GetINotification indexData:"), std::string::npos);
        EXPECT_NE(log.find(" fixedHour:21"), std::string::npos);
        // Empties the list now. The resume below cancels only after 2 s and no time passes between
        // rounds, so the next list would otherwise start with this round's reminders.
        manager->CancelAllNotifications();
        Engine::Application::SetApplicationPaused(false);
    }
}

TEST_F(OfflineNotificationTest, TheScheduleIsKeptInTheDataFolderAndDeliveredWhenDue) {
    // Already a second overdue, yet delivery happens only as frames run, so the file read next
    // still holds it.
    notifications->SendNotification("Daily Reward", "Your reward is ready to receive!",
                                    Engine::DateTime::Now().AddSeconds(-1));
    std::ifstream in(dataDir_.path() / "notifications.json");
    nlohmann::json kept = nlohmann::json::parse(in);
    ASSERT_EQ(kept["scheduled"].size(), 1u);
    EXPECT_EQ(kept["scheduled"][0]["title"], "Daily Reward");
    int delivered = 0;
    auto id = manager->onNotificationDelivered.AddListener(
        [&](const Platform::PendingNotification&) { ++delivered; });
    Seconds(1.5f);
    EXPECT_EQ(delivered, 1);
    EXPECT_TRUE(manager->PendingNotifications().empty());
    // The listener refers to the local counter and must be gone before that counter is. Only
    // EXPECTs stand between adding and removing it, so this line is reached even after a failure.
    manager->onNotificationDelivered.RemoveListener(id);
}

}  // namespace

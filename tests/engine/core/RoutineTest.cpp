// Routines: the clocks they wait on, and their lifetime bound to their object.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Starts routines on a probe component and counts frames to see when each resumes. StartRoutine
// runs the body at once up to its first wait, and later frames resume it when that wait is over;
// the log shows how far it got. Other tests check how routines end: with their object, by id or
// owner, or through an exception in a sub-routine. Scheduler::Count also reveals routines that are
// still held but log nothing.
struct Probe : Component {
    std::vector<std::string> log;
    Routine WaitGame(double s) {
        co_await Seconds(s);
        log.push_back("game");
    }
    Routine WaitReal(double s) {
        co_await RealSeconds(s);
        log.push_back("real");
    }
    Routine Ticker() {
        for (;;) {
            co_await NextFrame();
            log.push_back("tick");
        }
    }
    Routine Child() {
        co_await NextFrame();
        log.push_back("child");
    }
    Routine Parent() {
        log.push_back("parent-start");
        co_await Child();
        log.push_back("parent-end");
    }
};

class RoutineTest : public ::testing::Test {
  protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
    // Frames until the probe logs `what`, or -1 after `limit` frames.
    int FramesUntil(Probe* p, const std::string& what, int limit = 1000) {
        // Counting starts at 1, so the result is the number of frames run when the entry first
        // shows. An entry logged before the call would also be reported as 1.
        for (int f = 1; f <= limit; ++f) {
            Engine::StepHeadless();
            for (auto& s : p->log)
                if (s == what) return f;
        }
        return -1;
    }
};

TEST_F(RoutineTest, GameWaitsFollowTimeScaleRealWaitsDoNot) {
    struct Case {
        float scale;
        // One second of game time takes 60 / scale frames: 60 at scale 1 and 60 / 2.5 = 24 at 2.5.
        // At scale 0 the game clock stands still, so the wait does not end.
        int gameFrames;  // -1: never within the limit
        int realFrames;
    };
    // 1 s at 60 frames per second; at 2.5 the game clock runs 2.5 times as fast.
    for (Case c : {Case{1.f, 60, 60}, Case{2.5f, 24, 60}, Case{0.f, -1, 60}}) {
        SCOPED_TRACE(c.scale);
        Engine::Reset();
        // Set after Reset, which puts the scale back to 1.
        Time::timeScale = c.scale;
        auto* g = GameObject::Create("g")->AddComponent<Probe>();
        g->StartRoutine(g->WaitGame(1.0));
        EXPECT_EQ(FramesUntil(g, "game", 200), c.gameFrames);
        // The real-time wait gets a fresh engine, so its frames are counted from zero and the
        // first probe is gone.
        Engine::Reset();
        Time::timeScale = c.scale;
        auto* r = GameObject::Create("r")->AddComponent<Probe>();
        r->StartRoutine(r->WaitReal(1.0));
        EXPECT_EQ(FramesUntil(r, "real", 200), c.realFrames);
    }
}

TEST_F(RoutineTest, NextFrameResumesOnTheFollowingFrameOnly) {
    auto* p = GameObject::Create("p")->AddComponent<Probe>();
    p->StartRoutine(p->Ticker());
    EXPECT_TRUE(p->log.empty());  // starting runs to the first wait, not past it
    Engine::StepHeadless(3);
    // One tick per frame: a routine that resumes and waits for the next frame again is not resumed
    // a second time in the same one.
    EXPECT_EQ(p->log.size(), 3u);
}

TEST_F(RoutineTest, SubRoutineRunsInsideItsParent) {
    auto* p = GameObject::Create("p")->AddComponent<Probe>();
    p->StartRoutine(p->Parent());
    // The child has already run to its own wait by now, but it logs only after that wait, so just
    // the parent's first entry is there.
    EXPECT_EQ(p->log, (std::vector<std::string>{"parent-start"}));
    Engine::StepHeadless();
    // The parent goes on in the same frame in which its child ends; returning from a sub-routine
    // costs no extra frame.
    EXPECT_EQ(p->log, (std::vector<std::string>{"parent-start", "child", "parent-end"}));
}

TEST_F(RoutineTest, RoutinesEndWhenTheirObjectIsDeactivatedOrDestroyed) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroy" : "deactivate");
        Engine::Reset();
        GameObject* obj = GameObject::Create("o");
        auto* p = obj->AddComponent<Probe>();
        // A child's routines end with its parent too.
        auto* child = GameObject::Create("c", &obj->transform())->AddComponent<Probe>();
        p->StartRoutine(p->Ticker());
        child->StartRoutine(child->Ticker());
        Engine::StepHeadless(2);
        ASSERT_EQ(p->log.size(), 2u);
        if (destroy) {
            GameObject::Destroy(obj);
            // The routines of the object and its child end inside Destroy, before the frame that
            // frees the objects. The logs are not read after that frame, because the probes
            // holding them are gone.
            EXPECT_EQ(Scheduler::Count(), 0u);
            Engine::StepHeadless(5);  // frees the objects; nothing resumes
        } else {
            obj->SetActive(false);
            Engine::StepHeadless(5);
            // Still the two ticks from before the switch, for the child as well, although only the
            // parent was deactivated.
            EXPECT_EQ(p->log.size(), 2u);
            EXPECT_EQ(child->log.size(), 2u);
            obj->SetActive(true);  // reactivation does not bring them back
            Engine::StepHeadless(5);
            EXPECT_EQ(p->log.size(), 2u);
            EXPECT_EQ(child->log.size(), 2u);
        }
        EXPECT_EQ(Scheduler::Count(), 0u);
    }
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectDoesNothing) {
    GameObject* obj = GameObject::Create("o");
    auto* p = obj->AddComponent<Probe>();
    obj->SetActive(false);
    // An id of 0 means that nothing was started.
    EXPECT_EQ(p->StartRoutine(p->Ticker()), 0u);
    EXPECT_EQ(Scheduler::Count(), 0u);
}

TEST_F(RoutineTest, UntilWaitsForItsCondition) {
    struct U : Component {
        bool flag = false;
        bool done = false;
        Routine Run() {
            co_await Until([this] { return flag; });
            done = true;
        }
    };
    auto* u = GameObject::Create("u")->AddComponent<U>();
    u->StartRoutine(u->Run());
    Engine::StepHeadless(3);
    EXPECT_FALSE(u->done);
    // The condition is looked at again each frame, so one more step is enough for the routine to
    // see the flag and finish.
    u->flag = true;
    Engine::StepHeadless();
    EXPECT_TRUE(u->done);
}

}  // namespace

namespace {

// A sub-routine that throws ends the whole chain: the parent does not resume, the log names the
// owner, and the owner keeps running.
TEST(RoutineFailureTest, AFailingSubRoutineEndsItsParentAndTheOwnerLivesOn) {
    struct Thrower : Component {
        std::vector<std::string> log;
        // The wait comes first so that the exception is thrown when a frame resumes the routine,
        // two levels below Top, and not inside StartRoutine.
        Routine Fails() {
            co_await NextFrame();
            throw std::runtime_error("bad step");
        }
        Routine Middle() {
            co_await Fails();
            log.push_back("middle resumed");
        }
        Routine Top() {
            co_await Middle();
            log.push_back("top resumed");
        }
        void Update() override { log.push_back("update"); }
    };
    // This test does not use the fixture, so it resets the engine itself. The log is cleared so
    // that the last line read below comes from this run.
    Engine::Reset();
    Log::Clear();
    GameObject* obj = GameObject::Create("Launcher");
    auto* t = obj->AddComponent<Thrower>();
    t->StartRoutine(t->Top());
    Engine::StepHeadless(3);
    // Update ran in all three frames, including the one with the failure, and neither waiting
    // parent logged that it resumed.
    EXPECT_EQ(t->log, (std::vector<std::string>{"update", "update", "update"}));
    EXPECT_EQ(Scheduler::Count(), 0u);
    ASSERT_FALSE(Log::Lines().empty());
    const std::string& line = Log::Lines().back().text;
    EXPECT_NE(line.find("bad step"), std::string::npos) << line;
    EXPECT_NE(line.find("Launcher"), std::string::npos) << line;
    EXPECT_TRUE(Ref<GameObject>(obj));
    // The owner can start routines again.
    t->StartRoutine(t->Top());
    Engine::StepHeadless();
    // The second chain started and then failed in the same way, and it too leaves nothing behind
    // in the scheduler.
    EXPECT_EQ(Scheduler::Count(), 0u);
    Engine::Reset();
}

}  // namespace

// Stopping by id or by owner ends exactly those routines, also among many and after others
// ended and were collected.
TEST_F(RoutineTest, StopByIdAndByOwnerEndOnlyTheirRoutines) {
    std::vector<Probe*> probes;
    std::vector<Scheduler::RoutineId> ids;
    for (int i = 0; i < 6; ++i) {
        probes.push_back(GameObject::Create("p" + std::to_string(i))->AddComponent<Probe>());
        // Each probe gets an endless ticker, whose id is kept, and a wait of 0.05 s, about three
        // frames. Once the short waits end, the stops below work on a scheduler that has already
        // dropped entries from among the tickers.
        ids.push_back(probes.back()->StartRoutine(probes.back()->Ticker()));
        probes.back()->StartRoutine(probes.back()->WaitGame(0.05));
    }
    Engine::StepHeadless(10);  // the short waits end and are collected
    probes[1]->StopRoutine(ids[1]);
    probes[2]->StopAllRoutines();
    probes[3]->gameObject()->SetActive(false);
    // The id decides and not the probe that makes the call: probe 5 stops ticking while probe 4
    // goes on.
    probes[4]->StopRoutine(ids[5]);  // another owner's routine, by its id
    // The earlier ticks are dropped, so an entry in a log now means that its ticker ran after the
    // stops.
    for (Probe* p : probes) p->log.clear();
    Engine::StepHeadless(2);
    const std::vector<bool> ticking{true, false, false, false, true, false};
    for (size_t i = 0; i < probes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(!probes[i]->log.empty(), ticking[i]);
        EXPECT_EQ(Scheduler::IsRunning(ids[i]), ticking[i]);
    }
    // Of six tickers, those of probes 1, 2, 3 and 5 were ended, which leaves 0 and 4. The six
    // short waits must not be counted any more.
    EXPECT_EQ(Scheduler::Count(), 2u);
}

/*
 * Checks two pieces of the engine layer. The pool is driven through callbacks that log each step,
 * so one expected list proves both which objects were handled and in what order. The particle
 * system is stepped by an engine with chosen frame lengths, so its play time can be added up by
 * hand against its duration.
 */
#include "platform/engine/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"

namespace plat {
namespace {

TEST(ObjectPoolTest, ReusesIdleObjectsKeepsAtMostMaxSizeAndRefusesADoubleGiveBack) {
  std::vector<std::string> log;
  int made = 0;
  ObjectPool<std::shared_ptr<int>> pool(
      [&] { return std::make_shared<int>(++made); }, [&](auto& p) { log.push_back("take " + std::to_string(*p)); },
      [&](auto& p) { log.push_back("back " + std::to_string(*p)); },
      [&](auto& p) { log.push_back("destroy " + std::to_string(*p)); }, true, 1, 2);
  auto a = pool.Get();
  auto b = pool.Get();
  auto c = pool.Get();
  EXPECT_EQ(pool.CountAll(), 3);
  pool.Release(a);
  EXPECT_THROW(pool.Release(a), std::invalid_argument) << "already idle";
  pool.Release(b);
  pool.Release(c);  // two idle already: destroyed
  EXPECT_EQ(pool.CountInactive(), 2);
  EXPECT_EQ(pool.CountAll(), 2);
  // With a and b idle, b went back last and so comes out first, which leaves a as the object that
  // the clear destroys.
  EXPECT_EQ(pool.Get(), b) << "the newest idle object comes first";
  pool.Clear();
  // The refused second release of a logs nothing. Object 3 logs "back" before "destroy", so the
  // give-back callback runs even for an object the pool has no room for.
  EXPECT_EQ(log, (std::vector<std::string>{"take 1", "take 2", "take 3", "back 1", "back 2", "back 3", "destroy 3",
                                           "take 2", "destroy 1"}));
  EXPECT_EQ(pool.CountActive(), 1);
}

TEST(ParticleSystemTest, PlaysForItsDurationInScaledTimePausedTimeNotCounted) {
  Engine engine;
  auto object = GameObject::Create("Fx");
  auto system = object->AddComponent<ParticleSystem>();
  system->duration = 1.0f;
  system->Play();
  engine.RunFrame(0.25f);
  engine.RunFrame(0.25f);
  system->Pause();
  EXPECT_TRUE(system->IsAlive()) << "paused is alive";
  // Twice the duration passes while paused; if it counted, the play would be over before it
  // resumes.
  engine.FastForward(2.0);
  system->Play();
  EXPECT_FLOAT_EQ(system->time(), 0.5f) << "resumed where it stood";
  Time::set_timeScale(0.5f);
  engine.RunFrame(0.25f);
  engine.RunFrame(0.25f);
  // 0.5 s from before the pause plus two frames of 0.25 s at half speed (0.125 s each). Two more
  // such frames reach the duration of 1.0 s.
  EXPECT_TRUE(system->isPlaying()) << "0.75 s of scaled time";
  engine.RunFrame(0.25f);
  engine.RunFrame(0.25f);
  EXPECT_FALSE(system->IsAlive());
  system->loop = true;
  system->Play();
  engine.FastForward(10.0);
  EXPECT_TRUE(system->IsAlive());
  system->Stop();
  EXPECT_FALSE(system->IsAlive());
  Time::set_timeScale(1.0f);
}

}  // namespace
}  // namespace plat

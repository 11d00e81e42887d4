// A particle system's start colour, emission switch and clear: what it holds after a
// play with the emission on or off, after a clear while still emitting, and what a clone
// keeps; play on activation.

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"

namespace plat {
namespace {

class ParticleEmissionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    object = GameObject::Create("Fx");
    particles = object->AddComponent<ParticleSystem>();
    particles->duration = 1.0f;
  }
  Engine engine;
  std::shared_ptr<GameObject> object;
  std::shared_ptr<ParticleSystem> particles;
};

TEST_F(ParticleEmissionTest, ParticlesStayAfterTheEmissionStopsUntilCleared) {
  EXPECT_FALSE(particles->HasParticles());
  particles->Play();
  EXPECT_TRUE(particles->isEmitting());
  particles->set_emissionEnabled(false);
  EXPECT_FALSE(particles->isEmitting());
  EXPECT_TRUE(particles->isPlaying()) << "the switch stops the emission, not the play";
  EXPECT_TRUE(particles->HasParticles()) << "what it emitted is still there";
  particles->Clear();
  EXPECT_FALSE(particles->HasParticles());

  // Switched off before the play: it plays and emits nothing.
  particles->Stop();
  particles->Play();
  EXPECT_FALSE(particles->HasParticles());
  // Switched on while playing: it emits again; a clear then does not stop it.
  particles->set_emissionEnabled(true);
  particles->Clear();
  EXPECT_TRUE(particles->HasParticles());
  particles->Stop();
  EXPECT_TRUE(particles->HasParticles()) << "a stop leaves the particles";
  particles->Clear();
  EXPECT_FALSE(particles->HasParticles());
}

TEST_F(ParticleEmissionTest, StartColourAndEmissionSwitchAreSettingsAClonedObjectKeeps) {
  EXPECT_EQ(particles->startColor, glm::vec4(1.0f));
  particles->startColor = {0.2f, 0.4f, 0.6f, 0.8f};
  particles->set_emissionEnabled(false);
  particles->Play();
  auto copy = GameObject::Instantiate(*object);
  auto cloned = copy->GetComponent<ParticleSystem>();
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(cloned->startColor, glm::vec4(0.2f, 0.4f, 0.6f, 0.8f));
  EXPECT_FALSE(cloned->emissionEnabled());
  EXPECT_TRUE(cloned->isStopped());
  EXPECT_FALSE(cloned->HasParticles());
}

TEST_F(ParticleEmissionTest, PlayOnAwakeStartsFromTheBeginningAtEachActivation) {
  // Without the switch an activation leaves it stopped.
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_TRUE(particles->isStopped());

  particles->playOnAwake = true;
  object->SetActive(false);
  EXPECT_TRUE(particles->isStopped()) << "nothing while inactive";
  object->SetActive(true);
  EXPECT_TRUE(particles->isPlaying());
  EXPECT_TRUE(particles->HasParticles());
  EXPECT_EQ(particles->playCount(), 1);

  // Half way through, deactivated and activated again: it starts over.
  for (int i = 0; i < 5; ++i) engine.RunFrame(0.1f);
  EXPECT_GT(particles->time(), 0.0f);
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(particles->playCount(), 2);
  EXPECT_FLOAT_EQ(particles->time(), 0.0f);
  // After its duration it is over until the next activation.
  for (int i = 0; i < 15; ++i) engine.RunFrame(0.1f);
  EXPECT_FALSE(particles->isPlaying());
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_TRUE(particles->isPlaying());
  EXPECT_EQ(particles->playCount(), 3);

  // A clone made inactive keeps the switch and plays when it is activated.
  object->SetActive(false);
  auto copy = GameObject::Instantiate(*object);
  auto cloned = copy->GetComponent<ParticleSystem>();
  ASSERT_NE(cloned, nullptr);
  EXPECT_TRUE(cloned->playOnAwake);
  EXPECT_TRUE(cloned->isStopped());
  copy->SetActive(true);
  EXPECT_TRUE(cloned->isPlaying());
}

}  // namespace
}  // namespace plat

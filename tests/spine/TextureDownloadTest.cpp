/*
 * Downloads textures over real HTTP from a server on the local machine and checks what reaches the
 * callback. The fixture writes a tiny PNG, serves its bytes beside a plain text reply, and starts
 * the download as a coroutine on an owner object. The tests then step frames until that coroutine
 * has ended.
 */
#include <gtest/gtest.h>

#include "SpineFixture.h"
#include "framework/common/UtilsTexture.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/net/HttpSystem.h"
#include "platform/render/ImageFile.h"
#include "platform/store/Files.h"
#include "support/LocalHttpServer.h"

namespace {

using engine::LogLevel;

class TextureDownload : public spine::DataDirTest {
 protected:
  struct Owner : engine::Behaviour {};

  void SetUp() override {
    spine::DataDirTest::SetUp();
    // Four RGBA pixels, 2 by 2 with 4 bytes each, make the 16 bytes the writer expects.
    const uint8_t pixels[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    ASSERT_TRUE(engine::WritePng((dir / "img.png").string(), 2, 2, pixels));
    const auto png = engine::store::ReadFileBytes(dir / "img.png").value();
    // The route captures this string by value because replies are sent after SetUp has returned
    // and its locals are gone.
    const std::string body(png.begin(), png.end());
    server.Route("GET", "/img.png", [body](const auto&) { return testsupport::HttpReply{200, body, "image/png"}; });
    server.Route("GET", "/text", [](const auto&) { return testsupport::HttpReply{200, "hello", "text/plain"}; });
    ASSERT_TRUE(server.Start());
    owner = engine::GameObject::Create("owner")->AddComponent<Owner>();
  }

  // Loopback replies take real time: step frames, letting the client wait briefly between them.
  void StepUntilDone(engine::SequenceHandle handle) {
    auto* http = world.world().GetSystem<engine::net::HttpSystem>();
    // The limit of 500 rounds ends the wait for a download that never finishes, so the checks
    // after it fail instead of the test hanging.
    for (int i = 0; i < 500 && handle.IsRunning(); ++i) {
      if (http) http->Client().Wait(10);
      world.Step();
    }
  }

  engine::TestWorld world;
  testsupport::LocalHttpServer server;
  Owner* owner = nullptr;
};

TEST_F(TextureDownload, PassesTheDecodedTexture) {
  std::shared_ptr<engine::Texture> texture;
  auto h = owner->StartCoroutine(Brivolt::Utils::GetTextureFromURL(
      server.BaseUrl() + "/img.png", [&](std::shared_ptr<engine::Texture> t) { texture = t; }));
  StepUntilDone(h);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Width(), 2);
  EXPECT_EQ(texture->Height(), 2);
}

TEST_F(TextureDownload, ErrorsAreLoggedAndNeverCalledBack) {
  // The first path has no route, and the second answers 200 with a body that is not an image. Both
  // must end the coroutine with a logged error, so the check that it stopped running comes before
  // the one on the callback.
  for (const std::string path : {"/missing.png", "/text"}) {
    bool called = false;
    log.Clear();
    auto h = owner->StartCoroutine(Brivolt::Utils::GetTextureFromURL(
        server.BaseUrl() + path, [&](std::shared_ptr<engine::Texture>) { called = true; }));
    StepUntilDone(h);
    EXPECT_FALSE(h.IsRunning()) << path;
    EXPECT_FALSE(called) << path;
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "[Brivolt][Load Texture Error]")) << path;
  }
}

}  // namespace

// The QR reader's camera flow against scripted cameras that show PNG frames (codes made
// by libqrencode and by the texture generator, written as PNG files and read back) and a
// scripted permission dialog: scanning until a code is found, the permission's answers
// and its 10 s time-out, the choice of camera, the cover fit, the element kept in front,
// cancelling and restarting; and the two permission requests.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/device/permission/PermissionRequestAndroid.h"
#include "framework/device/permission/PermissionRequestIOS.h"
#include "framework/device/qr/QRCodeReader.h"
#include "framework/device/qr/QRCodeTextureGenerator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/image/Texture2D.h"
#include "platform/image/WebCamTexture.h"
#include "platform/native/DevicePermissions.h"
#include "platform/native/NativeBridge.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/event/GraphicRaycaster.h"
#include "platform/ui/graphic/RawImage.h"
#include "platform/ui/graphic/RectMask2D.h"
#include "tests/framework/device/QRCodeTestFrames.h"
#include "tests/support/FrameworkScope.h"
#include "tests/support/TemporaryFolder.h"

namespace kiv {
namespace {

using plat::native::DevicePermissions;
using plat::native::NativeBridge;

// The text held by every code drawn here. Results are compared with it exactly, so a decoder that
// changed the case of a letter would fail.
constexpr const char* kReaderAddress = "0x71C7656EC7ab88b098defB751B7401B5f6d8976F";
const std::string kQrCameraPermission(QRCodeReader::CameraPermission);

// Resets the process-wide stand-ins before and after each case.
struct QrReaderStandIns {
  // Used as a fixture member and as a local in the plain tests. Loops over several scripted cases
  // also call Reset() between them, because a grant or an answer would otherwise carry over.
  QrReaderStandIns() { Reset(); }
  ~QrReaderStandIns() { Reset(); }
  static void Reset() {
    NativeBridge::Reset();
    DevicePermissions::Reset();
    plat::WebCamTexture::ResetDevices();
  }
};

// Builds a small screen: a canvas holding a panel with Title, Preview and Footer, and inside
// Preview the children Cancel and Label. The sibling order matters, since several cases check
// where the reader moves the preview and the button.
class QRCodeReaderTest : public ::testing::Test {
 protected:
  QRCodeReaderTest() {
    // The reader is registered before the framework starts.
    reader = framework.AddService(std::make_shared<QRCodeReader>());
    framework.Start(engine);
    canvasObject = plat::GameObject::CreateUI("Canvas");
    canvas = canvasObject->AddComponent<plat::Canvas>();
    // A value other than zero, so that the order 6 expected later for the button's own canvas can
    // only come from this canvas plus one.
    canvas->set_sortingOrder(5);
    panel = plat::GameObject::CreateUI("Panel", canvasObject.get());
    auto* panelRect = dynamic_cast<plat::RectTransform*>(&panel->transform());
    // With both anchors in one point, sizeDelta is the panel's size itself, 1080 x 1920, whatever
    // the canvas measures. The cover fit is worked out from this size.
    panelRect->anchorMin = glm::vec2(0.5f);
    panelRect->anchorMax = glm::vec2(0.5f);
    panelRect->sizeDelta = glm::vec2(1080.0f, 1920.0f);
    plat::GameObject::CreateUI("Title", panel.get());
    previewObject = plat::GameObject::CreateUI("Preview", panel.get());
    preview = previewObject->AddComponent<plat::RawImage>();
    // Created after Preview, so that the preview does not start as the last child and its move to
    // the front shows in the sibling index.
    plat::GameObject::CreateUI("Footer", panel.get());
    cancelButton = plat::GameObject::CreateUI("Cancel", previewObject.get());
    plat::GameObject::CreateUI("Label", previewObject.get());
    // Values that are easy to recognise, checked again after the button has changed parents twice.
    cancelRect()->anchoredPosition = glm::vec2(0.0f, -800.0f);
    cancelRect()->sizeDelta = glm::vec2(300.0f, 120.0f);
  }

  plat::RectTransform* previewRect() const { return preview->rectTransform(); }
  plat::RectTransform* cancelRect() const { return dynamic_cast<plat::RectTransform*>(&cancelButton->transform()); }

  // Puts the PNG file's picture in front of the named camera.
  static void ShowPng(const std::string& device, const std::filesystem::path& png) {
    plat::WebCamTexture::ShowPicture(device, qrtest::ReadPng(png));
  }
  // Writes a picture holding the code for kReaderAddress. The file is named after `name`, so two
  // pictures needed at once must have different names.
  std::filesystem::path CodePng(const std::string& name, int scale, qrtest::Turn turn, bool inverted) const {
    qrtest::Frame frame;
    qrtest::DrawQrencode(frame, kReaderAddress, 300, 40, scale, turn, inverted);
    const auto path = folder.File(name + ".png");
    qrtest::WriteFramePng(frame, path);
    return path;
  }
  // A frame as constructed, with no code drawn: the camera delivers pictures, but there is nothing
  // to find.
  std::filesystem::path BlankPng() const {
    const auto path = folder.File("blank.png");
    qrtest::WriteFramePng(qrtest::Frame{}, path);
    return path;
  }

  // Starts a scan that records its results, keeping `keepFront` in front.
  void Start(plat::Transform* keepFront = nullptr) {
    // Replaces the task of the previous start. A case that needs two starts at once keeps the
    // other task in a variable of its own.
    started = reader->StartCameraAsync(
        preview, [this](const QRCodeScanResult& result) { results.push_back(result); }, keepFront);
  }
  // Null while the preview shows anything but a camera, which is how the cases tell "not shown
  // yet" and "put back" from a running scan.
  plat::WebCamTexture* Camera() const { return dynamic_cast<plat::WebCamTexture*>(preview->texture().get()); }

  // First member, so it is built before the engine and the reader and destroyed after them: the
  // devices and the bridge are reset only when their users are gone.
  QrReaderStandIns standIns;
  test_support::TemporaryFolder folder;
  plat::Engine engine;
  test_support::FrameworkScope framework;
  // Its initializer uses `framework` and so must stay below it. It runs before the constructor's
  // body, which puts the updater in place before framework.Start().
  std::shared_ptr<Updater> updater = framework.AddUpdater();
  std::shared_ptr<QRCodeReader> reader;
  std::shared_ptr<plat::GameObject> canvasObject;
  std::shared_ptr<plat::Canvas> canvas;
  std::shared_ptr<plat::GameObject> panel;
  std::shared_ptr<plat::GameObject> previewObject;
  std::shared_ptr<plat::RawImage> preview;
  std::shared_ptr<plat::GameObject> cancelButton;
  plat::Task<> started;
  std::vector<QRCodeScanResult> results;
};

TEST_F(QRCodeReaderTest, ScansPngFramesUntilACodeIsFound) {
  // The front camera comes first, so opening "Back" shows that the choice does not simply follow
  // the list.
  plat::WebCamTexture::SetDevices(std::vector<plat::WebCamDevice>{{"Front", true}, {"Back", false}});
  DevicePermissions::Grant(kQrCameraPermission);
  // Copies the generator's 360 x 360 texture into a camera frame. The offsets 460 and 180 centre
  // it in 1280 x 720, as 460 + 360 + 460 = 1280 and 180 + 360 + 180 = 720.
  const auto generated = [&] {
    QRCodeTextureGenerator generator;
    const auto code = generator.Generate(kReaderAddress, {360, 360}, 4);
    qrtest::Frame frame;
    const auto pixels = code->GetRawTextureData();
    // Pixels take four bytes each and the first byte is used as the brightness: x = 2, y = 1 reads
    // byte (360 + 2) * 4 = 1448.
    for (int y = 0; y < 360; ++y)
      for (int x = 0; x < 360; ++x) frame.Set(460 + x, 180 + y, pixels[(static_cast<std::size_t>(y) * 360 + x) * 4]);
    const auto path = folder.File("generated.png");
    qrtest::WriteFramePng(frame, path);
    return path;
  }();
  struct Case {
    const char* what;
    std::filesystem::path png;
  };
  // The same text in different sizes, turned, with dark and light swapped, and as drawn by the
  // generator, so that what the app shows can also be read by the app.
  const std::vector<Case> cases = {
      {"small", CodePng("small", 3, qrtest::Turn::None, false)},
      {"large", CodePng("large", 9, qrtest::Turn::None, false)},
      {"quarter turn", CodePng("turned", 5, qrtest::Turn::Quarter, false)},
      {"inverted", CodePng("inverted", 5, qrtest::Turn::None, true)},
      {"generated texture", generated},
  };
  for (const Case& c : cases) {
    results.clear();
    // The device still has the previous case's code in front of it; without the blank picture the
    // new scan would find that one at once.
    ShowPng("Back", BlankPng());
    Start();
    engine.RunUntilComplete(started);
    ASSERT_TRUE(reader->IsActive()) << c.what;
    engine.FastForward(1.0);  // frames without a code are no failure
    EXPECT_TRUE(results.empty()) << c.what;
    ASSERT_NE(Camera(), nullptr) << c.what;
    EXPECT_EQ(Camera()->deviceName(), "Back") << c.what;
    EXPECT_EQ(Camera()->requestedWidth(), 1280);
    EXPECT_EQ(Camera()->requestedHeight(), 720);
    EXPECT_EQ(Camera()->requestedFPS(), 30);
    EXPECT_TRUE(preview->enabled());
    EXPECT_TRUE(previewObject->GetComponent<plat::RectMask2D>());

    // The picture changes while the camera runs, so the code is found in a later frame of the same
    // scan and not at its start.
    ShowPng("Back", c.png);
    engine.RunUntil([&] { return !results.empty(); }, 30);
    // RunUntil() may also end because its limit is reached; this check tells that apart from a
    // code found.
    ASSERT_EQ(results.size(), 1u) << c.what;
    EXPECT_TRUE(results[0].IsSuccess) << c.what;
    EXPECT_EQ(results[0].Value, kReaderAddress) << c.what;
    EXPECT_FALSE(reader->IsActive());
    EXPECT_EQ(plat::WebCamTexture::PlayingCount(), 0) << "the camera is closed";
    EXPECT_EQ(Camera(), nullptr) << "the preview shows its state from before the camera";
    // The code is still in front of the device during these frames, so a scan that had not really
    // stopped would report it again.
    engine.StepFrames(10);
    EXPECT_EQ(results.size(), 1u) << "reported once";
  }
}

TEST_F(QRCodeReaderTest, ThePermissionAnswerOrItsTenSecondTimeOut) {
  plat::WebCamTexture::SetDevices(std::vector<plat::WebCamDevice>{{"Back", false}});
  struct Case {
    const char* answer;  // scripted on the bridge; null: the dialog is left open
    bool active;
    const char* failure;
  };
  const std::vector<Case> cases = {
      {"granted", true, ""},
      {"denied", false, "- Camera permission denied -"},
      {"deniedDontAskAgain", false, "- Camera permission denied -"},
  };
  for (const Case& c : cases) {
    // A granted permission stays held, and the next case would then open no dialog and never meet
    // its scripted answer. The reset clears the devices too, so they are set again.
    QrReaderStandIns::Reset();
    plat::WebCamTexture::SetDevices(std::vector<plat::WebCamDevice>{{"Back", false}});
    results.clear();
    NativeBridge::SetAnswer(std::string(DevicePermissions::AndroidClassName), "requestPermissions", c.answer);
    Start();
    engine.RunUntilComplete(started);
    EXPECT_EQ(reader->IsActive(), c.active) << c.answer;
    if (c.active) {
      EXPECT_TRUE(results.empty());
      // Leaves the reader idle for the next case. The cancel result this adds is removed by
      // results.clear() there.
      reader->CancelAndHidePreview(preview.get());
    } else {
      ASSERT_EQ(results.size(), 1u) << c.answer;
      EXPECT_FALSE(results[0].IsSuccess);
      // Both kinds of denial give the same message.
      EXPECT_EQ(results[0].ErrorMessage, c.failure);
    }
    // The first request since the reset, so exactly the one this start made: for the camera
    // permission and nothing else.
    EXPECT_EQ(NativeBridge::CallsOf(std::string(DevicePermissions::AndroidClassName), "requestPermissions").at(0)
                  .arguments,
              std::vector<std::string>{kQrCameraPermission});
  }

  // Nobody answers: the start gives up after 10 s of real time, and a late answer
  // changes nothing.
  QrReaderStandIns::Reset();
  plat::WebCamTexture::SetDevices(std::vector<plat::WebCamDevice>{{"Back", false}});
  results.clear();
  Start();
  // 9.8 s and then 0.3 s more make 10.1 s, which puts the limit of 10 s between the two checks.
  engine.FastForward(9.8);
  EXPECT_FALSE(started.IsCompleted());
  EXPECT_TRUE(results.empty());
  engine.FastForward(0.3);
  ASSERT_TRUE(started.IsCompleted());
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].ErrorMessage, "- Camera permission timeout -");
  // True means that the dialog was still open: the time-out ends the reader's wait but does not
  // close it. The grant that follows must neither open a camera nor add a second result.
  EXPECT_TRUE(DevicePermissions::Answer(kQrCameraPermission, DevicePermissions::Granted));
  engine.StepFrames(5);
  EXPECT_EQ(results.size(), 1u);
  EXPECT_FALSE(reader->IsActive());
  EXPECT_EQ(plat::WebCamTexture::PlayingCount(), 0);
}

TEST_F(QRCodeReaderTest, ChoosesTheRearCameraAndReportsMissingOnes) {
  DevicePermissions::Grant(kQrCameraPermission);
  struct Case {
    const char* what;
    std::optional<std::vector<plat::WebCamDevice>> devices;
    const char* device;   // the camera used, when one is
    const char* failure;  // else the failure
  };
  // A rear camera wins wherever it stands in the list, but a camera whose name is blank is passed
  // over even if it is the rear one. Devices that all have blank names fail differently from no
  // devices, while an empty list and no list count as the same.
  const std::vector<Case> cases = {
      {"front then rear", std::vector<plat::WebCamDevice>{{"Front", true}, {"Back", false}}, "Back", ""},
      {"blank rear", std::vector<plat::WebCamDevice>{{"Front", true}, {" ", false}}, "Front", ""},
      {"front only", std::vector<plat::WebCamDevice>{{"Front", true}}, "Front", ""},
      {"blank names", std::vector<plat::WebCamDevice>{{"", false}, {"  ", true}}, "",
       "- Invalid camera device name -"},
      {"empty list", std::vector<plat::WebCamDevice>{}, "", "- No camera device found -"},
      {"no list", std::nullopt, "", "- No camera device found -"},
  };
  for (const Case& c : cases) {
    results.clear();
    plat::WebCamTexture::SetDevices(c.devices);
    // Handing over the button lets the failing rows check that it is back in the preview after a
    // start that came to nothing.
    Start(&cancelButton->transform());
    engine.RunUntilComplete(started);
    // An empty device name marks the rows in which no camera can be opened.
    if (*c.device) {
      ASSERT_TRUE(reader->IsActive()) << c.what;
      // The preview gets the camera's texture only once there is a picture of usable size, so one
      // is shown and a frame stepped before looking at Camera().
      ShowPng(c.device, BlankPng());
      engine.StepFrame();
      ASSERT_NE(Camera(), nullptr) << c.what;
      EXPECT_EQ(Camera()->deviceName(), c.device) << c.what;
      reader->CancelAndHidePreview(preview.get());
    } else {
      ASSERT_EQ(results.size(), 1u) << c.what;
      EXPECT_EQ(results[0].ErrorMessage, c.failure) << c.what;
      EXPECT_FALSE(reader->IsActive());
      EXPECT_EQ(cancelButton->transform().parent(), &previewObject->transform()) << "the element is put back";
      EXPECT_TRUE(preview->enabled()) << "the preview's state is restored";
    }
    // A frame between the rows, since the next start takes the same button out of the preview
    // again.
    engine.StepFrame();
  }
}

TEST_F(QRCodeReaderTest, TexturesUnder16PixelsAreNeitherShownNorDecoded) {
  DevicePermissions::Grant(kQrCameraPermission);
  plat::WebCamTexture::SetDevices(std::vector<plat::WebCamDevice>{{"Back", false}});
  Start();
  engine.RunUntilComplete(started);
  ASSERT_TRUE(reader->IsActive());
  // One side below 16 is enough to hold the picture back. The buffer has four bytes a pixel, here
  // 16 * 15 * 4 = 960.
  plat::WebCamTexture::ShowPicture("Back", plat::RgbaImage{16, 15, std::vector<std::uint8_t>(16 * 15 * 4, 255)});
  engine.StepFrames(3);
  // The image is switched off while the reader waits for a usable picture, although the scan
  // already counts as active.
  EXPECT_FALSE(preview->enabled()) << "not shown yet";
  EXPECT_EQ(Camera(), nullptr);
  plat::WebCamTexture::ShowPicture("Back", plat::RgbaImage{16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 255)});
  engine.StepFrame();
  // With 16 x 16 both sides reach the limit, so 16 itself is accepted.
  EXPECT_TRUE(preview->enabled());
  ASSERT_NE(Camera(), nullptr);
  // A plain white picture is decoded but holds no code; the scan simply goes on.
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(reader->IsActive());
}

TEST_F(QRCodeReaderTest, TheCoverFitSwapsTheParentSizeOnlyForAQuarterTurn) {
  DevicePermissions::Grant(kQrCameraPermission);
  plat::WebCamTexture::SetDevices(std::vector<plat::WebCamDevice>{{"Back", false}});
  ShowPng("Back", BlankPng());
  Start();
  engine.RunUntilComplete(started);
  engine.StepFrame();
  // A reference to the live transform, so the checks after each later frame read the new layout.
  const plat::RectTransform& rect = *previewRect();
  // glm::roll() gives angles from -180 to 180 degrees, so a turn of 270 reads as -90.
  EXPECT_NEAR(glm::degrees(glm::roll(rect.localRotation())), -90.0f, 0.01f) << "270 degrees about z";
  EXPECT_EQ(rect.localScale(), glm::vec3(1.0f));
  // Turned: the 16:9 picture covers a 1920 x 1080 area exactly.
  EXPECT_NEAR(rect.sizeDelta.x, 1920.0f, 0.01f);
  // The turned preview has to cover the panel's 1080 x 1920 with its sides swapped, 1920 x 1080.
  // At 16:9 a width of 1920 needs a height of 1920 * 720 / 1280 = 1080, so nothing sticks out.
  EXPECT_NEAR(rect.sizeDelta.y, 1080.0f, 0.01f);
  EXPECT_EQ(rect.anchorMin, glm::vec2(0.5f));
  EXPECT_EQ(rect.anchorMax, glm::vec2(0.5f));
  EXPECT_EQ(rect.anchoredPosition, glm::vec2(0.0f));
  // At 80 degrees it is no quarter turn: it covers 1080 x 1920 upright.
  previewRect()->set_localRotation(glm::angleAxis(glm::radians(80.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
  engine.StepFrame();
  // Upright, the height decides: 1920 * 1280 / 720 gives a width of about 3413.3. Fitting by the
  // width of 1080 would give a height of only 607.5 and leave most of the panel uncovered.
  EXPECT_NEAR(rect.sizeDelta.x, 1920.0f * 1280.0f / 720.0f, 0.1f);
  EXPECT_NEAR(rect.sizeDelta.y, 1920.0f, 0.01f);
  // A parent that changes size refits; a layout changed by hand is put back each frame.
  dynamic_cast<plat::RectTransform*>(&panel->transform())->sizeDelta = glm::vec2(720.0f, 1000.0f);
  // Moved by hand to show that the position is written every frame and not only when the parent's
  // size changes.
  previewRect()->anchoredPosition = glm::vec2(5.0f, 5.0f);
  engine.StepFrame();
  // For a panel of 720 x 1000 the height decides again, 1000 * 1280 / 720 or about 1777.8. The 80
  // degree turn set above is still in force, so the reader rewrites size and position but leaves
  // the rotation alone.
  EXPECT_NEAR(rect.sizeDelta.x, 1000.0f * 1280.0f / 720.0f, 0.1f);
  EXPECT_EQ(rect.anchoredPosition, glm::vec2(0.0f));
}

TEST_F(QRCodeReaderTest, AnElementInsideThePreviewIsKeptInFrontAndPutBack) {
  DevicePermissions::Grant(kQrCameraPermission);
  plat::WebCamTexture::SetDevices(std::vector<plat::WebCamDevice>{{"Back", false}});
  ShowPng("Back", BlankPng());
  plat::Transform& cancel = cancelButton->transform();
  Start(&cancel);
  engine.RunUntilComplete(started);
  EXPECT_EQ(cancel.parent(), &panel->transform()) << "moved out of the preview";
  // With the button moved in, the panel has four children: Title 0, Footer 1, Preview 2 and Cancel
  // 3. The button must come directly after the preview to be drawn over it.
  EXPECT_EQ(cancel.GetSiblingIndex(), panel->transform().childCount() - 1);
  EXPECT_EQ(previewObject->transform().GetSiblingIndex(), panel->transform().childCount() - 2);
  // Changing parents must not move or resize the button on the screen, so its layout values are
  // the same as before.
  EXPECT_EQ(cancelRect()->anchoredPosition, glm::vec2(0.0f, -800.0f));
  EXPECT_EQ(cancelRect()->sizeDelta, glm::vec2(300.0f, 120.0f));
  const auto added = cancelButton->GetComponent<plat::Canvas>();
  ASSERT_TRUE(added);
  EXPECT_TRUE(added->overrideSorting());
  EXPECT_EQ(added->sortingOrder(), 6) << "one above the preview's canvas";
  EXPECT_TRUE(cancelButton->GetComponent<plat::GraphicRaycaster>());

  reader->CancelAndHidePreview(preview.get());
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].ErrorMessage, "- Canceled -");
  // Unlike a failed start, cancelling leaves the preview object inactive, as the method's name
  // says.
  EXPECT_FALSE(previewObject->activeSelf());
  EXPECT_EQ(cancel.parent(), &previewObject->transform());
  // Index 0 is its old place, ahead of Label; merely attaching it again would have put it last.
  EXPECT_EQ(cancel.GetSiblingIndex(), 0);
  EXPECT_EQ(cancelRect()->anchoredPosition, glm::vec2(0.0f, -800.0f));
  // The added components are looked for a frame after the cancel, when their removal has taken
  // effect.
  engine.StepFrame();
  EXPECT_FALSE(cancelButton->GetComponent<plat::Canvas>()) << "what was added is removed";
  EXPECT_FALSE(cancelButton->GetComponent<plat::GraphicRaycaster>());
  reader->CancelAndHidePreview(preview.get());
  EXPECT_EQ(results.size(), 1u) << "a second cancel delivers nothing";

  // An element outside the preview only moves to the last place among its siblings.
  plat::Transform& title = panel->transform().GetChild(0);
  Start(&title);
  engine.RunUntilComplete(started);
  EXPECT_EQ(title.parent(), &panel->transform());
  EXPECT_EQ(title.GetSiblingIndex(), panel->transform().childCount() - 1);
  // No canvas is added here: being last among the same siblings is enough to be drawn over the
  // preview.
  EXPECT_FALSE(title.gameObject().GetComponent<plat::Canvas>());
  reader->CancelAndHidePreview(preview.get());
}

TEST_F(QRCodeReaderTest, ALaterStartOrACancelDropsTheEarlierScan) {
  plat::WebCamTexture::SetDevices(std::vector<plat::WebCamDevice>{{"Back", false}});
  // A start still waiting for the permission is overtaken by a second one.
  std::vector<QRCodeScanResult> first;
  // Nothing is granted yet and no answer is scripted, so this start stays at the open dialog. Its
  // task and results are kept apart from the fixture's.
  plat::Task<> waiting =
      reader->StartCameraAsync(preview, [&](const QRCodeScanResult& r) { first.push_back(r); });
  engine.StepFrames(2);
  // Grants the permission without answering the dialog. The second start can go ahead at once
  // while the first one is still waiting.
  DevicePermissions::Grant(kQrCameraPermission);
  Start();
  engine.RunUntilComplete(started);
  ASSERT_TRUE(reader->IsActive());
  // True, as the first start's dialog was still open. Its wait now ends with a grant, but it has
  // been overtaken and must not take the camera back.
  EXPECT_TRUE(DevicePermissions::Answer(kQrCameraPermission, DevicePermissions::Granted));
  engine.RunUntilComplete(waiting);
  EXPECT_TRUE(first.empty()) << "the first delegate is dropped";
  // Exactly one camera plays: the overtaken start has neither opened a second one nor stopped the
  // one in use.
  EXPECT_EQ(plat::WebCamTexture::PlayingCount(), 1);

  // A start while scanning stops the first scan without calling its delegate.
  std::vector<QRCodeScanResult> second;
  plat::Task<> again = reader->StartCameraAsync(preview, [&](const QRCodeScanResult& r) { second.push_back(r); });
  engine.RunUntilComplete(again);
  // The scan that is replaced reports nothing at all, not even the "- Canceled -" that
  // CancelAndHidePreview() would deliver.
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(plat::WebCamTexture::PlayingCount(), 1);
  ShowPng("Back", CodePng("code", 5, qrtest::Turn::None, false));
  engine.RunUntil([&] { return !second.empty(); }, 30);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].Value, kReaderAddress);

  // Without a preview image the start fails at once.
  std::vector<QRCodeScanResult> none;
  // The failure is delivered inside the call and the task returns completed, so no frame is
  // needed.
  plat::Task<> missing = reader->StartCameraAsync(nullptr, [&](const QRCodeScanResult& r) { none.push_back(r); });
  EXPECT_TRUE(missing.IsCompleted());
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0].ErrorMessage, "- Display image is null -");

  // Dispose drops a running scan's delegate.
  Start();
  engine.RunUntilComplete(started);
  ASSERT_TRUE(reader->IsActive());
  reader->Dispose();
  EXPECT_FALSE(reader->IsActive());
  // Disposing is silent as well, but still closes the camera.
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(plat::WebCamTexture::PlayingCount(), 0);
}

// Goes through the request on its own, without the reader: each kind of answer, a dialog left
// open, and a permission already held.
TEST(PermissionRequestTest, AndroidReportsTheAnswerOrAlready) {
  QrReaderStandIns standIns;
  plat::Engine engine;
  struct Case {
    const char* answer;  // scripted on the bridge; null: left open, then answered
    bool granted;
  };
  const std::vector<Case> cases = {{"granted", true}, {"denied", false}, {"deniedDontAskAgain", false},
                                   {nullptr, false}};
  for (const Case& c : cases) {
    QrReaderStandIns::Reset();
    if (c.answer) NativeBridge::SetAnswer(std::string(DevicePermissions::AndroidClassName), "requestPermissions",
                                          std::string(c.answer));
    // A list and not a single value, so that a callback called twice would be noticed.
    std::vector<std::pair<bool, std::string>> got;
    PermissionRequestAndroid::PermissionRequest(kQrCameraPermission, [&](bool g, const std::string& t) { got.emplace_back(g, t); });
    EXPECT_TRUE(got.empty()) << "answered on a later frame";
    engine.StepFrames(3);
    if (!c.answer) {
      EXPECT_TRUE(got.empty()) << "no time-out";
      // A minute is far past the 10 s after which the reader gives up: that limit belongs to the
      // reader's wait, not to this request.
      engine.FastForward(60.0);
      EXPECT_TRUE(got.empty());
      ASSERT_TRUE(DevicePermissions::Answer(kQrCameraPermission, DevicePermissions::Denied));
      engine.StepFrame();
    }
    ASSERT_EQ(got.size(), 1u) << (c.answer ? c.answer : "late");
    // The text passed along is the permission's name, for a grant and a denial alike.
    EXPECT_EQ(got[0], std::make_pair(c.granted, kQrCameraPermission));
  }
  // Held after a grant: answered at once.
  NativeBridge::SetAnswer(std::string(DevicePermissions::AndroidClassName), "requestPermissions", "granted");
  // This request only serves to obtain the grant; passing no callback is allowed.
  PermissionRequestAndroid::PermissionRequest(kQrCameraPermission, nullptr);
  engine.StepFrame();
  std::vector<std::pair<bool, std::string>> got;
  PermissionRequestAndroid::PermissionRequest(kQrCameraPermission, [&](bool g, const std::string& t) { got.emplace_back(g, t); });
  // No frame has been stepped since the request: with the permission held, the callback runs
  // inside the call. Its text is then "Already" in place of the permission's name.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], std::make_pair(true, std::string("Already")));
}

// Here the request itself has the time limit, and running out of time is reported as not
// authorised rather than left unanswered.
TEST(PermissionRequestTest, AppleReportsTheKindItWasAskedForWithinTenSeconds) {
  QrReaderStandIns standIns;
  plat::Engine engine;
  using plat::native::UserAuthorization;
  struct Case {
    UserAuthorization kind;
    const char* answer;  // null: nobody answers
    bool authorised;
  };
  // The microphone row shows that the kind is passed on, since a request that always asked for the
  // camera would fail on it.
  const std::vector<Case> cases = {{UserAuthorization::WebCam, "granted", true},
                                   {UserAuthorization::WebCam, "denied", false},
                                   {UserAuthorization::Microphone, "granted", true},
                                   {UserAuthorization::WebCam, nullptr, false}};
  for (const Case& c : cases) {
    QrReaderStandIns::Reset();
    if (c.answer) NativeBridge::SetAnswer(std::string(DevicePermissions::AppleClassName), "requestAuthorization",
                                          std::string(c.answer));
    // Empty until the callback runs, so "not answered yet" and "answered no" can be told apart.
    std::optional<bool> got;
    // Never cancelled in this test: the requests end by an answer or by the time limit alone.
    plat::CancellationTokenSource cts;
    plat::Task<> request = PermissionRequestIOS::PermissionRequest(c.kind, [&](bool a) { got = a; }, cts.Token());
    if (!c.answer) {
      // Still open at 9.8 s; running the task to its end then covers the short rest up to the
      // limit.
      engine.FastForward(9.8);
      EXPECT_FALSE(got.has_value());
    }
    engine.RunUntilComplete(request);
    EXPECT_EQ(got, std::optional<bool>(c.authorised));
    const auto asked = NativeBridge::CallsOf(std::string(DevicePermissions::AppleClassName), "requestAuthorization");
    // One native request for each call, including the one that ran out of time: it is not asked
    // again.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].arguments.at(0), DevicePermissions::NameOf(c.kind)) << "asks for the kind given";
  }
  // Authorised already: no dialog.
  QrReaderStandIns::Reset();
  DevicePermissions::Grant("WebCam");
  std::optional<bool> got;
  plat::CancellationTokenSource cts;
  plat::Task<> request = PermissionRequestIOS::PermissionRequest(UserAuthorization::WebCam, [&](bool a) { got = a; },
                                                                 cts.Token());
  engine.RunUntilComplete(request);
  EXPECT_EQ(got, std::optional<bool>(true));
  // The callback above reported true, and still no dialog is open: a held authorisation is taken
  // as the answer.
  EXPECT_EQ(DevicePermissions::OpenDialogs(), 0);
}

}  // namespace
}  // namespace kiv

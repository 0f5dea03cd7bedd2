// The guide's pictures of the controls: each group of the control gallery,
// cut from its first screen, against docs/guide/pictures/<group>.png.
// TARVO_UPDATE_GOLDEN=1 draws them anew.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "gallery/gallery.h"
#include "support/headless_run.h"
#include "support/test_data.h"
#include "tarvo/controls/group_box.h"
#include "tarvo/core/application.h"
#include "tarvo/testing/screen_checks.h"
#include "tarvo/views/window.h"

namespace tarvo::test {
namespace {

namespace fs = std::filesystem;

// Pixels by which a caption rises over its group's top edge; a group at y = 40 is cut from y = 35.
constexpr int kCaptionAbove = 5;

TEST(GuidePictures, EachGroupOfTheGalleryIsThePictureOfItsControl) {
  // Keys must equal the group captions exactly; values are the picture files' names without .png.
  const std::map<std::string, std::string> pictures = {
      {"Buttons", "button"},    {"Labels", "label"},           {"Text boxes", "text_box"},
      {"List box", "list_box"}, {"Image views", "image_view"}, {"Frame styles", "plain_box"},
  };
  HeadlessRun run;
  InstallIcons(run);
  // Still null while the script is being written; the check reads it by reference once the program
  // runs.
  Window* window = nullptr;
  int compared = 0;
  run.script()
      .Check(
          [&] {
            for (std::size_t i = 0; i < window->ChildCount(); ++i) {
              const auto* group = dynamic_cast<const GroupBox*>(&window->Child(i));
              // A renamed group is passed over silently here and only shows up in the final count.
              if (group == nullptr || !pictures.contains(group->caption)) continue;
              // The caption stands on the top line, half above it.
              const ScreenPoint at = group->GetOrigin();
              const int top = at.y - kCaptionAbove;
              // The bottom is measured from the group's origin, not from top, so the extra rows
              // add to the height.
              const IndexedImage area = CaptureArea(at.x, top, at.x + group->width, at.y + group->height);
              const fs::path file =
                  SourceDir().parent_path() / "docs/guide/pictures" / (pictures.at(group->caption) + ".png");
              const GoldenOutcome outcome = CompareWithGolden(file, area);
              // A rewritten picture passes too, so that an updating run succeeds.
              EXPECT_TRUE(outcome.kind == GoldenOutcome::Kind::kSame || outcome.kind == GoldenOutcome::Kind::kRewritten)
                  << outcome.message;
              ++compared;
            }
          },
          "the gallery's groups")
      .Key("\x1B");
  EXPECT_EQ(run.Run([&] {
    Application app;
    std::unique_ptr<Window> built = gallery::BuildGalleryWindow(app);
    // Taken before the move, which leaves built empty.
    window = built.get();
    app.AddWindow(std::move(built));
    app.Run();
  }),
            0);
  // Without this, a loop that matched no group would pass.
  EXPECT_EQ(compared, static_cast<int>(pictures.size()));
}

}  // namespace
}  // namespace tarvo::test

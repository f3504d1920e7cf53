// The message box's face, painted into a target bitmap and read back by pixel: the body with
// its gloss and footer, the outline, the shadow, the texts, the two buttons and the highlight.
#include "skin/messagebox/MessageBox.h"

#include "resources/SkinImages.h"
#include "skin/Engine.h"
#include "skin/core/Colours.h"
#include "skin/core/GlowText.h"
#include "skin/core/Painting.h"
#include "skin/core/Theme.h"
#include "skin/window/WindowSkin.h"

#include "support/PlainTheme.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

using namespace Skin;
using Drawing::Bitmap;
using Drawing::Graphics;
using Drawing::Rect;

namespace {

constexpr int W = DefaultBoxWidth;
constexpr int H = DefaultBoxHeight;
using PlainTheme::Background;
using PlainTheme::Base;
constexpr Argb Outline = 0xFF436090;  // RGB (67, 96, 144)
constexpr int ShadowRgb = 0x292A2B;   // RGB (41, 42, 43)

// How far a face's pixel may stray from the colour it was drawn in, per channel.
constexpr int PixelTolerance = 3;

using TestSupport::Alpha;
using TestSupport::Channel;
using TestSupport::Hex;
using TestSupport::Near;

int Brightness(Argb colour) { return Channel(colour, 0) + Channel(colour, 8) + Channel(colour, 16); }
int Distance(Argb a, Argb b)
{
    int sum = 0;
    for (int shift : {0, 8, 16}) sum += std::abs(Channel(a, shift) - Channel(b, shift));
    return sum;
}

// Each colour channel of c between those of a and b (either way round), give or take one.
bool Between(Argb c, Argb a, Argb b)
{
    for (int shift : {0, 8, 16}) {
        const int lo = std::min(Channel(a, shift), Channel(b, shift)) - 1;
        const int hi = std::max(Channel(a, shift), Channel(b, shift)) + 1;
        if (Channel(c, shift) < lo || Channel(c, shift) > hi) return false;
    }
    return true;
}

// White at `alpha` over the opaque colour.
Argb WhiteOver(Argb bottom, int alpha)
{
    Argb out = 0xFF000000;
    for (int shift : {0, 8, 16})
        out |= static_cast<Argb>((255 * alpha + Channel(bottom, shift) * (255 - alpha)) / 255.0 + 0.5) << shift;
    return out;
}

// The bounding box of the pixels where two pictures of one size differ; empty when none do.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool Empty() const { return right < 0; }
    bool operator==(const Box& other) const
    {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
};

std::ostream& operator<<(std::ostream& out, const Box& box)
{
    return out << "(" << box.left << ", " << box.top << ")-(" << box.right << ", " << box.bottom << ")";
}

Box Differences(Bitmap& a, Bitmap& b, int width, int height)
{
    Box box;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y)) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

// The engine's globals in a plain theme, and a box that is never shown: its
// window is a plain hidden one that only carries the title.
class FaceTest : public testing::Test {
protected:
    void SetUp() override
    {
        PlainTheme::Create();
        titleWindow = CreateWindowExA(0, "STATIC", "标题", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
        box.reset(new SkinMessageBox);
        box->Window = titleWindow;
        box->Width = W;
        box->Height = H;
        box->Text = "消息正文";
        box->IconCode = MessageIconInformation;
    }
    void TearDown() override
    {
        box.reset();
        DestroyWindow(titleWindow);
        DestroyGlobals();
    }

    // The face as the box paints it now, highlight and all, into a bitmap of its size.
    std::unique_ptr<Bitmap> Paint()
    {
        auto target = std::make_unique<Bitmap>();
        target->Create(box->Width, box->Height);
        box->PaintFace(target.get());
        return target;
    }
    // The face built afresh.
    std::unique_ptr<Bitmap> Rebuild()
    {
        box->FaceImage.Dispose();
        return Paint();
    }

    std::unique_ptr<SkinMessageBox> box;
    HWND titleWindow = nullptr;
};

} // namespace

TEST_F(FaceTest, TheDefaultBodyShowsTheBackgroundUnderAGlossAndAFooterWithItsTwoLines)
{
    std::unique_ptr<Bitmap> face = Paint();
    Bitmap& f = *face;
    // The gloss grows from nothing at the top to white at 220 at y 97.5, then the band keeps
    // that down to the footer.
    const int glossRows[] = {12, 40, 70, 95};
    for (int i = 0; i + 1 < 4; ++i)
        EXPECT_LT(Brightness(f.GetPixel(200, glossRows[i])), Brightness(f.GetPixel(200, glossRows[i + 1])));
    EXPECT_TRUE(Near(WhiteOver(Background, static_cast<int>(220 * 40 / 97.5)), f.GetPixel(200, 40), 6))
        << Hex(f.GetPixel(200, 40));
    for (int y : {100, 115, 129})
        EXPECT_TRUE(Near(WhiteOver(Background, 220), f.GetPixel(200, y), PixelTolerance))
            << y << ": " << Hex(f.GetPixel(200, y));
    for (int y : {12, 60, 110, 150})
        EXPECT_EQ(255, Alpha(f.GetPixel(250, y))) << "the body is opaque at " << y;

    // The footer from y 130: a line lighter than the base, a white line, then the base colour
    // lightened no more than three times.
    const Argb base = ConvertColorRefToArgb(Base);
    const Argb light = ConvertColorRefToArgb(LightenColour(Base, 3));
    EXPECT_TRUE(Near(ConvertColorRefToArgb(LightenColour(Base, 2)), f.GetPixel(200, 130), PixelTolerance))
        << Hex(f.GetPixel(200, 130));
    EXPECT_TRUE(Near(0xFFFFFFFF, f.GetPixel(200, 131), PixelTolerance)) << Hex(f.GetPixel(200, 131));
    for (int y : {133, 145, 160, 166})
        EXPECT_TRUE(Between(f.GetPixel(150, y), base, light)) << y << ": " << Hex(f.GetPixel(150, y));
    EXPECT_FALSE(Near(f.GetPixel(150, 133), f.GetPixel(150, 166), 8)) << "a gradient, not a flat colour";
    // The gradient runs from the base colour at the footer's top to the lightest at y 40 and
    // repeats below: just under the top, the lightest colour less (y - 130) / 90 of the way
    // back to the base. (Wine's tiling lightens the lowest rows again.)
    for (int y : {133, 150}) {
        const double back = (y - 130) / 90.0;
        Argb expected = 0xFF000000;
        for (int shift : {0, 8, 16})
            expected |= static_cast<Argb>(Channel(light, shift) + (Channel(base, shift) - Channel(light, shift)) * back +
                                          0.5)
                        << shift;
        EXPECT_TRUE(Near(expected, f.GetPixel(150, y), 4)) << y << ": " << Hex(f.GetPixel(150, y)) << " " << Hex(expected);
    }

    // The body clip's rounded rectangle (8, 8) to (398, 168): its corners are cut, and only
    // the shadow shows there.
    for (const POINT& p : {POINT{8, 8}, POINT{W - 9, 8}, POINT{8, H - 9}, POINT{W - 9, H - 9}})
        EXPECT_LT(Alpha(f.GetPixel(p.x, p.y)), 255) << p.x << "," << p.y;
    EXPECT_EQ(255, Alpha(f.GetPixel(9, 100)));
}

TEST_F(FaceTest, TheOutlineRunsFromSevenSevenToWidthLessEightAndTheShadowRisesTowardsIt)
{
    std::unique_ptr<Bitmap> face = Paint();
    Bitmap& f = *face;
    // Along each straight edge, the frame piece's outer line, untinted by the guides beside the
    // row and column it is stretched from.
    for (const POINT& p : {POINT{200, 7}, POINT{30, 7}, POINT{7, 80}, POINT{7, 30}, POINT{7, H - 20}, POINT{W - 8, 80},
                           POINT{W - 8, H - 20}, POINT{200, H - 8}, POINT{370, H - 8}})
        EXPECT_EQ(Hex(Outline), Hex(f.GetPixel(p.x, p.y))) << p.x << "," << p.y;
    // Whole from corner to corner: no line of an edge is left out beside a corner (the corners
    // are 7 wide, the right one 6, and 6 high; on the top edge the close button lies over the
    // outline from 55 left of the right side).
    for (int y = 7 + 6; y < H - 7 - 6; ++y) {
        ASSERT_EQ(Hex(Outline), Hex(f.GetPixel(7, y))) << "left, 7," << y;
        ASSERT_EQ(Hex(Outline), Hex(f.GetPixel(W - 8, y))) << "right, " << W - 8 << "," << y;
    }
    for (int x = 7 + 7; x < W - 7 - 6; ++x) {
        if (x < W - 55) {
            ASSERT_EQ(Hex(Outline), Hex(f.GetPixel(x, 7))) << "top, " << x << ",7";
        }
        ASSERT_EQ(Hex(Outline), Hex(f.GetPixel(x, H - 8))) << "bottom, " << x << "," << H - 8;
    }

    // Outside the outline only the shadow: its colour, its alpha rising from nothing at the
    // border towards the box, strongest below it and weakest above it.
    for (const POINT& p : {POINT{0, 0}, POINT{W - 1, 0}, POINT{0, H - 1}, POINT{W - 1, H - 1}, POINT{0, 80},
                           POINT{200, 0}, POINT{W - 1, 80}, POINT{200, H - 1}})
        EXPECT_EQ(0, Alpha(f.GetPixel(p.x, p.y))) << p.x << "," << p.y;
    auto rising = [&](std::function<Argb(int)> at, const char* side) {
        int last = 0;
        for (int d = 1; d <= 6; ++d) {
            const Argb c = at(d);
            EXPECT_GE(Alpha(c), last) << side << " " << d;
            last = Alpha(c);
            if (Alpha(c) > 8) {
                EXPECT_TRUE(Near(0xFF000000 | ShadowRgb, 0xFF000000 | c, 2)) << side << " " << Hex(c);
            }
        }
        EXPECT_GT(last, 20) << side;
        return last;
    };
    const int left = rising([&](int d) { return f.GetPixel(d, 80); }, "left");
    const int right = rising([&](int d) { return f.GetPixel(W - 1 - d, 80); }, "right");
    const int top = rising([&](int d) { return f.GetPixel(200, d); }, "top");
    const int bottom = rising([&](int d) { return f.GetPixel(200, H - 1 - d); }, "bottom");
    EXPECT_EQ(left, right);
    EXPECT_GT(bottom, left);
    EXPECT_GT(left, top);

    // The guides of the two pictures never show.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const Argb c = f.GetPixel(x, y);
            ASSERT_FALSE(Channel(c, 16) > 200 && Channel(c, 8) < 60 && Channel(c, 0) > 200) << x << "," << y;
        }
}

TEST_F(FaceTest, EachCornerOfTheShadowIsTheFramesOwnCorner)
{
    std::unique_ptr<Bitmap> face = Paint();
    Bitmap frame;
    ASSERT_TRUE(frame.FromBytes(Resources::MessageBoxFramePng));
    const int iw = static_cast<int>(frame.GetWidth()), ih = static_cast<int>(frame.GetHeight());
    // Each corner's box on the face, and where the frame lies for it. Outside the outline,
    // seven pixels from the border, the shadow is all there is.
    const struct {
        const char* name;
        int left, top, width, height, frameX, frameY;
    } corners[] = {
        {"top left", 0, 0, 13, 15, 0, 0},
        {"top right", W - 13, 0, 13, 15, W - iw, 0},
        {"bottom left", 0, H - 14, 13, 14, 0, H - ih},
        {"bottom right", W - 13, H - 14, 13, 14, W - iw, H - ih},
    };
    for (const auto& c : corners) {
        SCOPED_TRACE(c.name);
        int shaded = 0;
        for (int y = c.top; y < c.top + c.height; ++y)
            for (int x = c.left; x < c.left + c.width; ++x) {
                if (x >= 7 && x < W - 7 && y >= 7 && y < H - 7) continue;
                const Argb expected = frame.GetPixel(x - c.frameX, y - c.frameY);
                const Argb shown = face->GetPixel(x, y);
                if (Alpha(expected) > 8) ++shaded;
                if (Alpha(expected) == 0 && Alpha(shown) == 0) continue;
                ASSERT_TRUE(Near(expected, shown, 2)) << x << "," << y << ": " << Hex(shown) << " " << Hex(expected);
            }
        EXPECT_GT(shaded, 20);
    }
}

TEST_F(FaceTest, TheButtonsSitAtTheirPlacesAndTheTextsInTheirRectangles)
{
    std::unique_ptr<Bitmap> face = Paint();

    // The OK button, drawn alone onto a transparent bitmap where the face has it: wherever
    // it is opaque, the face shows it.
    Bitmap alone;
    alone.Create(W, H);
    Graphics g;
    g.FromImage(alone);
    DrawPushButton(g, MakeRect(314, 137, 75, 28), "确定", ButtonStateNormal, 100);
    g.Delete();
    int opaque = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const Argb expected = alone.GetPixel(x, y);
            if (Alpha(expected) != 255) continue;
            ++opaque;
            ASSERT_EQ(Hex(expected), Hex(face->GetPixel(x, y))) << x << "," << y;
        }
    EXPECT_GT(opaque, 200);

    // The close button at rest is faint: under it the body does not change along a row, so it
    // shows as the pixels that differ from the row's colour left of it, which must be where
    // the button, drawn alone at (351, 7), has ink. (The corner is left out.)
    Bitmap closeAlone;
    closeAlone.Create(W, H);
    g.FromImage(closeAlone);
    Drawing::Point close = MakePoint(351, 7);
    DrawSkinButton(titleWindow, g, close, ButtonIdLoneClose, ButtonStateNormal, 100);
    g.Delete();
    int inked = 0;
    for (int y = 9; y < 29; ++y)
        for (int x = 340; x < W - 13; ++x) {
            const int ink = Alpha(closeAlone.GetPixel(x, y));
            const int change = Distance(face->GetPixel(x, y), face->GetPixel(330, y));
            if (ink >= 32) {
                ++inked;
                EXPECT_GE(change, 6) << x << "," << y;
            } else if (ink == 0) {
                EXPECT_LE(change, 2) << x << "," << y;
            }
        }
    EXPECT_GT(inked, 40);

    // The title, glowing text from x 13 centred on y 20, and the message in (90, 50, 280, 85):
    // each shows where it shows when drawn alone into its rectangle.
    const Rect measured = MeasureText("标题");
    Bitmap texts;
    texts.Create(W, H);
    g.FromImage(texts);
    DrawGlowText(g, MakeRect(13, static_cast<int>(20 - measured.Height / 2.0), measured.Width, measured.Height), "标题",
                 0x00FFFFFF, 0, {12, false, false, false, false, 0, 1});
    g.Delete();
    Bitmap nothing;
    nothing.Create(W, H);
    const Box titleAlone = Differences(texts, nothing, W, H);
    SetWindowTextA(titleWindow, "");
    std::unique_ptr<Bitmap> untitled = Rebuild();
    const Box title = Differences(*face, *untitled, W, H);
    ASSERT_FALSE(title.Empty());
    EXPECT_EQ(titleAlone, title);

    Bitmap message;
    message.Create(W, H);
    g.FromImage(message);
    DrawPlainText(g, MakeRect(90, 50, 280, 85), "消息正文", 0, {12, false, true, false, false, 0, 0});
    g.Delete();
    const Box messageAlone = Differences(message, nothing, W, H);
    box->Text = "";
    std::unique_ptr<Bitmap> blank = Rebuild();
    const Box text = Differences(*untitled, *blank, W, H);
    ASSERT_FALSE(text.Empty());
    EXPECT_EQ(messageAlone, text);
}

TEST_F(FaceTest, ALongMessageWrapsAndIsCutAfterTheLastWholeLine)
{
    std::string text;
    for (int i = 0; i < 200; ++i) text += "字";
    box->Text = text;
    std::unique_ptr<Bitmap> longer = Rebuild();
    box->Text = text + "多出来的字多出来的字多出来的字";
    std::unique_ptr<Bitmap> longest = Rebuild();
    EXPECT_TRUE(Differences(*longer, *longest, W, H).Empty()) << "what lies past the cut is not drawn";

    box->Text = "";
    std::unique_ptr<Bitmap> blank = Rebuild();
    const Box ink = Differences(*longer, *blank, W, H);
    const int line = MeasureText("字").Height;
    ASSERT_GT(line, 8);
    const int wholeLines = 85 / line;
    EXPECT_GE(wholeLines, 3);
    EXPECT_GE(ink.bottom, 50 + (wholeLines - 1) * line) << "the last whole line is drawn";
    EXPECT_LT(ink.bottom, 50 + wholeLines * line + 2) << "and nothing of the next";
    EXPECT_GT(ink.right, 90 + 250) << "the lines are full";
}

TEST_F(FaceTest, ALowBoxCoversTheGlossBandWithItsFooter)
{
    box->Height = 100;
    std::unique_ptr<Bitmap> face = Paint();
    Bitmap& f = *face;
    // The gloss ends at y 60, the footer starts at y 55 and the band (60 to 65) lies under it.
    const Argb base = ConvertColorRefToArgb(Base);
    const Argb light = ConvertColorRefToArgb(LightenColour(Base, 3));
    EXPECT_TRUE(Near(ConvertColorRefToArgb(LightenColour(Base, 2)), f.GetPixel(200, 55), PixelTolerance))
        << Hex(f.GetPixel(200, 55));
    EXPECT_TRUE(Near(0xFFFFFFFF, f.GetPixel(200, 56), PixelTolerance));
    for (int y : {58, 61, 64, 70, 85})
        EXPECT_TRUE(Between(f.GetPixel(150, y), base, light)) << y << ": " << Hex(f.GetPixel(150, y));
    EXPECT_LT(Brightness(f.GetPixel(150, 20)), Brightness(f.GetPixel(150, 50)));
    // The OK button follows the bottom.
    EXPECT_EQ(255, Alpha(f.GetPixel(314 + 1, 100 - 38 + 14)));
}

TEST_F(FaceTest, TheHighlightFollowsTheHoveredButtonAndTheFadeAndIsNeverCached)
{
    std::unique_ptr<Bitmap> plain = Paint();
    const Drawing::GdipObject::Handle cached = box->FaceImage.GetHandle();

    // A highlight without a hovered button, or no highlight with one, draws nothing.
    box->AnimationState = HoverHighlight;
    box->HoveredButton = NoBoxButton;
    EXPECT_TRUE(Differences(*plain, *Paint(), W, H).Empty());
    box->AnimationState = NoHighlight;
    box->HoveredButton = BoxCloseButton;
    EXPECT_TRUE(Differences(*plain, *Paint(), W, H).Empty());

    struct Case {
        std::int32_t button, state;
        Rect area;  // where the highlight may change the face
        POINT probe;
    };
    const Case cases[] = {
        {BoxCloseButton, HoverHighlight, MakeRect(W - 56, 7, 48, 22), {W - 30, 12}},
        {BoxCloseButton, PressHighlight, MakeRect(W - 56, 7, 48, 22), {W - 30, 12}},
        {BoxOkButton, HoverHighlight, MakeRect(W - 91, H - 38, 75, 28), {W - 91, H - 24}},
        {BoxOkButton, PressHighlight, MakeRect(W - 91, H - 38, 75, 28), {W - 91, H - 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.button) + "/" + std::to_string(c.state));
        box->HoveredButton = c.button;
        box->AnimationState = c.state;
        box->FadePercent = 100;
        std::unique_ptr<Bitmap> full = Paint();
        // The face, and over it the button in the highlight's state; the close button's one
        // pixel left of where the face has it.
        Bitmap expected;
        expected.Create(W, H);
        Graphics g;
        g.FromImage(expected);
        g.DrawImage(*plain, 0, 0);
        if (c.button == BoxCloseButton) {
            Drawing::Point at = MakePoint(W - 55, 7);
            DrawSkinButton(titleWindow, g, at, ButtonIdLoneClose, c.state, 100);
        } else {
            DrawPushButton(g, MakeRect(W - 91, H - 38, 75, 28), "确定", c.state, 100);
        }
        g.Delete();
        EXPECT_TRUE(Differences(expected, *full, W, H).Empty());
        const Box changed = Differences(*plain, *full, W, H);
        ASSERT_FALSE(changed.Empty());
        EXPECT_GE(changed.left, c.area.X);
        EXPECT_LE(changed.right, c.area.X + c.area.Width);
        EXPECT_GE(changed.top, c.area.Y);
        EXPECT_LE(changed.bottom, c.area.Y + c.area.Height);

        // At 40 %, the change is about 40 % of the whole one.
        box->FadePercent = 40;
        std::unique_ptr<Bitmap> part = Paint();
        const Argb before = plain->GetPixel(c.probe.x, c.probe.y);
        const int fullChange = Distance(full->GetPixel(c.probe.x, c.probe.y), before);
        const int partChange = Distance(part->GetPixel(c.probe.x, c.probe.y), before);
        ASSERT_GT(fullChange, 60);
        EXPECT_NEAR(0.4, static_cast<double>(partChange) / fullChange, 0.08) << fullChange << " " << partChange;

        // At strength 0, where every fade-out ends, the face is the face at rest, pixel for
        // pixel: the OK button's caption, which the button does not fade, is not drawn twice.
        box->FadePercent = 0;
        EXPECT_TRUE(Differences(*plain, *Paint(), W, H).Empty()) << Differences(*plain, *Paint(), W, H);
    }
    EXPECT_EQ(cached, box->FaceImage.GetHandle()) << "the face itself was built once";
}

TEST_F(FaceTest, WithoutATargetTheFaceIsOnlyBuiltAndALargerTargetGetsItInItsCorner)
{
    box->PaintFace();
    ASSERT_NE(nullptr, box->FaceImage.GetHandle());
    EXPECT_EQ(static_cast<UINT>(W), box->FaceImage.GetWidth());
    EXPECT_EQ(static_cast<UINT>(H), box->FaceImage.GetHeight());
    const Drawing::GdipObject::Handle built = box->FaceImage.GetHandle();
    box->PaintFace(nullptr, static_cast<HDC>(nullptr));
    EXPECT_EQ(built, box->FaceImage.GetHandle());

    Bitmap large;
    large.Create(W + 100, H + 100);
    Graphics g;
    g.FromImage(large);
    g.Clear(0xFF00FF00);
    g.Delete();
    box->PaintFace(&large);
    EXPECT_EQ(0xFF00FF00u, large.GetPixel(W + 10, 50));
    EXPECT_EQ(0xFF00FF00u, large.GetPixel(50, H + 10));
    EXPECT_EQ(255, Alpha(large.GetPixel(200, 60)));
    EXPECT_NE(0xFF00FF00u, large.GetPixel(200, 60));
}

TEST_F(FaceTest, EachElementIsDrawnInItsPlaceInItsColours)
{
    // Each element drawn alone, where and how the face should have it, over what lies under it
    // on the face: the face without it (the texts and the icon), or, for a button, the body
    // whose colour does not change along a row, taken from a column left of it. The face must
    // then equal that within the element's area, and show it there.
    struct Element {
        const char* name;
        Rect area;
        std::function<void()> takeOff;  // the content without it; none for the buttons
        int bodyColumn;                 // for the buttons
        std::function<void(Graphics&)> draw;
        int shown;                      // at least this many pixels differ from what lies under it
    };
    const Rect title = MeasureText("标题");
    const Element elements[] = {
        {"icon", MakeRect(30, 40, 47, 54), [&] { box->IconCode = 0; }, 0,
         [](Graphics& g) { DrawMessageIcon(g, MakePoint(30, 40), MessageIconInformation); }, 800},
        {"title", MakeRect(13, static_cast<int>(20 - title.Height / 2.0), title.Width, title.Height),
         [&] { SetWindowTextA(titleWindow, ""); }, 0,
         [&](Graphics& g) {
             DrawGlowText(g, MakeRect(13, static_cast<int>(20 - title.Height / 2.0), title.Width, title.Height),
                          "标题", SkinTextColour, SkinGlowColour, {12, false, false, false, false, 0, 1}, {}, false);
         },
         40},
        {"message", MakeRect(90, 50, 280, 85), [&] { box->Text = ""; }, 0,
         [](Graphics& g) { DrawPlainText(g, MakeRect(90, 50, 280, 85), "消息正文", 0, {12, false, true, false, false, 0, 0}); },
         60},
        {"OK button and caption", MakeRect(314, 137, 75, 28), nullptr, 300,
         [](Graphics& g) { DrawPushButton(g, MakeRect(314, 137, 75, 28), "确定", ButtonStateNormal, 100); }, 1000},
        {"close button", MakeRect(340, 7, W - 8 - 340, 22), nullptr, 330,
         [&](Graphics& g) {
             Drawing::Point at = MakePoint(351, 7);
             DrawSkinButton(titleWindow, g, at, ButtonIdLoneClose, ButtonStateNormal, 100);
         },
         40},
    };
    Bitmap nothing;
    nothing.Create(W, H);
    for (const Element& e : elements) {
        SCOPED_TRACE(e.name);
        // What it covers alone: no more than its area.
        Bitmap alone;
        alone.Create(W, H);
        Graphics onAlone;
        onAlone.FromImage(alone);
        e.draw(onAlone);
        onAlone.Delete();
        const Box covered = Differences(alone, nothing, W, H);
        ASSERT_FALSE(covered.Empty());
        EXPECT_GE(covered.left, e.area.X) << covered;
        EXPECT_GE(covered.top, e.area.Y) << covered;
        EXPECT_LT(covered.right, e.area.X + e.area.Width) << covered;
        EXPECT_LT(covered.bottom, e.area.Y + e.area.Height) << covered;

        std::unique_ptr<Bitmap> face = Rebuild();
        if (e.takeOff) e.takeOff();
        std::unique_ptr<Bitmap> under = e.takeOff ? Rebuild() : Paint();
        SetWindowTextA(titleWindow, "标题");
        box->Text = "消息正文";
        box->IconCode = MessageIconInformation;
        if (!e.takeOff)
            for (int y = e.area.Y; y < e.area.Y + e.area.Height; ++y)
                for (int x = e.area.X; x < e.area.X + e.area.Width; ++x)
                    under->SetPixel(x, y, under->GetPixel(e.bodyColumn, y));
        Bitmap expected;
        expected.Create(W, H);
        Graphics g;
        g.FromImage(expected);
        g.DrawImage(*under, 0, 0);
        e.draw(g);
        g.Delete();
        // Compared where the body lies under it: the close button reaches over the outline's
        // top row and its top-right corner.
        const int right = std::min(e.area.X + e.area.Width, W - 13), top = std::max(e.area.Y, 8);
        // A faint element differs from what lies under it by little in each pixel: the sums of
        // those differences over its area must agree as well.
        int shown = 0;
        long ink = 0, expectedInk = 0;
        for (int y = top; y < e.area.Y + e.area.Height; ++y)
            for (int x = e.area.X; x < right; ++x) {
                if (!Near(under->GetPixel(x, y), face->GetPixel(x, y), 4)) ++shown;
                ink += Distance(under->GetPixel(x, y), face->GetPixel(x, y));
                expectedInk += Distance(under->GetPixel(x, y), expected.GetPixel(x, y));
                ASSERT_TRUE(Near(expected.GetPixel(x, y), face->GetPixel(x, y), 2))
                    << x << "," << y << ": " << Hex(face->GetPixel(x, y)) << " " << Hex(expected.GetPixel(x, y));
            }
        EXPECT_GE(shown, e.shown);
        EXPECT_NEAR(1.0, static_cast<double>(ink) / expectedInk, 0.05) << ink << " " << expectedInk;
        if (e.takeOff) {
            // Nothing of it outside its area.
            const Box changed = Differences(*face, *under, W, H);
            EXPECT_GE(changed.left, e.area.X - 2) << changed;
            EXPECT_GE(changed.top, e.area.Y - 2) << changed;
            EXPECT_LE(changed.right, e.area.X + e.area.Width + 2) << changed;
            EXPECT_LE(changed.bottom, e.area.Y + e.area.Height + 2) << changed;
        }
    }
}

TEST_F(FaceTest, TheShadowsEdgesRunWholeFromCornerToCornerWithoutASeam)
{
    // Along each edge, every row (or column) of the shadow outside the outline is the frame's
    // sliver: no line of it is left out beside a corner, in boxes of several sizes.
    Bitmap frame;
    ASSERT_TRUE(frame.FromBytes(Resources::MessageBoxFramePng));
    box->IconCode = 0;  // in a low box it reaches down to the shadow
    const struct {
        int width, height;
    } sizes[] = {{W, H}, {W, 100}, {300, 240}, {500, 300}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        box->Width = size.width;
        box->Height = size.height;
        std::unique_ptr<Bitmap> face = Rebuild();
        const int w = size.width, h = size.height;
        auto same = [&](int x, int y, int frameX, int frameY) {
            const Argb shown = face->GetPixel(x, y), expected = frame.GetPixel(frameX, frameY);
            return (Alpha(shown) == 0 && Alpha(expected) == 0) || Near(expected, shown, 2);
        };
        for (int y = 15; y < h - 14; ++y)
            for (int d = 0; d < 7; ++d) {
                ASSERT_TRUE(same(d, y, d, 14)) << "left, " << d << "," << y;
                ASSERT_TRUE(same(w - 1 - d, y, 28 - d, 14)) << "right, " << w - 1 - d << "," << y;
            }
        for (int x = 13; x < w - 13; ++x)
            for (int d = 0; d < 7; ++d) {
                ASSERT_TRUE(same(x, d, 14, d)) << "top, " << x << "," << d;
                ASSERT_TRUE(same(x, h - 1 - d, 14, 31 - d)) << "bottom, " << x << "," << h - 1 - d;
            }
    }
}

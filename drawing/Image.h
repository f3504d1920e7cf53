#pragma once
// GDI+ images and bitmaps, loaded from files or from bytes in memory, or made blank. An image
// loaded from bytes reads them from a stream of its own, which it keeps open for as long as
// GDI+ may go back to it.

#include "drawing/Encoders.h"
#include "drawing/GdipObject.h"
#include "drawing/MemoryStream.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Drawing {

// A palette: Flags (GDI+ PaletteFlags), Count, and the Count ARGB colours in Entries.
struct ColorPalette {
    std::uint32_t Flags = 0;
    std::uint32_t Count = 0;
    std::vector<std::uint32_t> Entries;
};

// GDI+ takes a palette as one block: Flags, Count, then Count colours. Empty when Count
// exceeds the entries the record holds, which GDI+ would otherwise read past.
std::vector<std::uint32_t> ToPaletteBlock(const ColorPalette& palette);
// The palette a block of `size` bytes holds. Entries has exactly Count colours; any that lie
// beyond the block read 0.
ColorPalette FromPaletteBlock(const void* block, std::size_t size);

// One property of an image (GDI+ PropertyTag* ids, PropertyTagType* types); Length counts the
// bytes of the value.
struct PropertyItem {
    std::uint32_t Id = 0;
    std::uint32_t Length = 0;
    std::uint32_t Type = 0;
    ByteArray Value;
};

// Locked pixels, exactly GDI+'s BitmapData: GDI+ fills it in LockBits and reads it back in
// UnlockBits, its last member included.
struct BitmapData {
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
    std::int32_t Stride = 0;
    std::int32_t PixelFormat = 0;
    void* Scan0 = nullptr;
    std::uintptr_t Reserved = 0;
};
static_assert(sizeof(BitmapData) == sizeof(Gdiplus::BitmapData), "BitmapData no longer has GDI+'s layout");

class Graphics;

class Image : public GdipObject {
public:
    using NativeType = Gdiplus::GpImage;

    ~Image() override { Dispose(); }

    virtual void StoreTypedHandle(Handle) {}
    // Closes the load stream before GDI+ lets go of the image; an empty image keeps it open.
    virtual bool Dispose();
    virtual bool FromFile(const char* path, Optional<bool> useICM = {})
    { return Creation(image_, WithICM(useICM, Flat::GdipLoadImageFromFile, Flat::GdipLoadImageFromFileICM), path, Out); }
    // The bytes are copied: the caller may free them as soon as this returns. GDI+ judges the
    // stream: an empty one, or none when no memory could be had, it refuses.
    virtual bool FromBytes(const ByteArray& bytes, Optional<bool> useICM = {})
    {
        return Creation(image_, WithICM(useICM, Flat::GdipLoadImageFromStream, Flat::GdipLoadImageFromStreamICM),
                        OpenLoadStream(bytes), Out);
    }
    virtual bool Clone(Image& target) { return IntoObject(target, Flat::GdipCloneImage, image_, Out); }
    // The format left out is the image's own. With no encoder for it nothing is saved, and
    // LastStatus keeps the value it had; parameters left out are none. Parameters that GDI+
    // would read past (see EncoderParameterBlock) are refused as InvalidParameter, unsaved.
    virtual bool SaveToFile(const char* path, Optional<const char*> format = {},
                            const EncoderParameters* parameters = nullptr);
    // As SaveToFile, into bytes: empty with no encoder, or when GDI+ wrote nothing.
    virtual ByteArray SaveToBytes(Optional<const char*> format = {}, const EncoderParameters* parameters = nullptr);
    // The next frame of the multi-frame file that this image's last save began.
    virtual bool SaveAdd(const EncoderParameters& parameters);
    virtual bool SaveAddImage(const Image& image, const EncoderParameters& parameters);
    // The parameters the format's encoder takes; left alone when GDI+ refuses.
    virtual bool GetEncoderParameterList(const char* format, EncoderParameters& parameters);

    // The format's GUID in registry form; all zeros when GDI+ refused.
    virtual Text GetRawFormat() { return GuidToText(Get<GUID>(Flat::GdipGetImageRawFormat, image_, Out)); }
    virtual RectF GetBounds(OptionalOut<int> unit = {}) { return Get<RectF>(Flat::GdipGetImageBounds, image_, Out, unit); }
    virtual SizeF GetDimension();
    virtual int GetType() { return Get<int>(Flat::GdipGetImageType, image_, Out); }
    virtual UINT GetWidth() { return Get(Flat::GdipGetImageWidth, image_, Out); }
    virtual UINT GetHeight() { return Get(Flat::GdipGetImageHeight, image_, Out); }
    virtual float GetHorizontalResolution() { return Get(Flat::GdipGetImageHorizontalResolution, image_, Out); }
    virtual float GetVerticalResolution() { return Get(Flat::GdipGetImageVerticalResolution, image_, Out); }
    virtual UINT GetFlags() { return Get(Flat::GdipGetImageFlags, image_, Out); }
    virtual int GetPixelFormat() { return Get<int>(Flat::GdipGetImagePixelFormat, image_, Out); }
    virtual bool GetThumbnailImage(UINT width, UINT height, Image& target)
    { return IntoObject(target, Flat::GdipGetImageThumbnail, image_, width, height, Out, nullptr, nullptr); }
    virtual UINT GetFrameCount(const char* dimension) { return Get(Flat::GdipImageGetFrameCount, image_, dimension, Out); }
    // One GUID text per dimension; left alone when GDI+ cannot count them.
    virtual bool GetFrameDimensionsList(std::vector<Text>& dimensions);
    virtual bool SelectActiveFrame(const char* dimension, UINT index)
    { return Action(Flat::GdipImageSelectActiveFrame, image_, dimension, index); }
    // Hundredths of a second per frame, from the frame-delay property; left alone without it.
    virtual bool GetFrameDelays(std::vector<std::uint32_t>& delays);
    // Left alone when GDI+ does not know the property's size; all zeros when the read fails.
    virtual bool GetPropertyItem(std::uint32_t id, PropertyItem& item);
    // Refused, without asking GDI+, when Length exceeds the bytes of Value.
    virtual bool SetPropertyItem(const PropertyItem& item);
    virtual bool RemovePropertyItem(std::uint32_t id) { return Action(Flat::GdipRemovePropertyItem, image_, id); }
    virtual int GetPropertyIdList(std::vector<std::uint32_t>& ids)
    {
        return CountThenFill(Later(Flat::GdipGetPropertyCount, image_, Out),
                             Later(Flat::GdipGetPropertyIdList, image_, Count, ids), ids);
    }
    virtual bool RotateFlip(int type) { return Action(Flat::GdipImageRotateFlip, image_, type); }
    // Left alone when GDI+ fails.
    virtual bool GetPalette(ColorPalette& palette);
    // Refused, without asking GDI+, when Count exceeds the entries.
    virtual bool SetPalette(const ColorPalette& palette);

protected:
    void StoreHandle(Handle handle) override
    {
        image_ = static_cast<Gdiplus::GpImage*>(handle);
        StoreTypedHandle(handle);
    }

    // The colour-managed flat function when useICM is true, the plain one otherwise.
    template<class F>
    static F WithICM(Optional<bool> useICM, F plain, F managed) { return useICM.Or(false) ? managed : plain; }

    // A private copy of the bytes, positioned at its start; whatever was open is closed.
    IStream* OpenLoadStream(const ByteArray& bytes);
    void CloseLoadStream() { loadStream_.Close(); }

private:
    Gdiplus::GpImage* image_ = nullptr;
    MemoryStream loadStream_;
};

class Bitmap final : public Image {
public:
    using NativeType = Gdiplus::GpBitmap;

    ~Bitmap() override { Dispose(); }

    void StoreTypedHandle(Handle handle) override { bitmap_ = static_cast<Gdiplus::GpBitmap*>(handle); }
    // Unlike Image::Dispose, closes the load stream only once GDI+ has let go of the bitmap.
    bool Dispose() override;
    bool FromFile(const char* path, Optional<bool> useICM = {}) override
    {
        return Creation(bitmap_, WithICM(useICM, Flat::GdipCreateBitmapFromFile, Flat::GdipCreateBitmapFromFileICM),
                        path, Out);
    }
    bool FromBytes(const ByteArray& bytes, Optional<bool> useICM = {}) override
    {
        return Creation(bitmap_, WithICM(useICM, Flat::GdipCreateBitmapFromStream, Flat::GdipCreateBitmapFromStreamICM),
                        OpenLoadStream(bytes), Out);
    }

    // Without scan0, GDI+ allocates the pixels; with it, they stay the caller's and must
    // outlive the bitmap.
    virtual bool CreateFromScan0(INT width, INT height, INT stride, int format, Optional<void*> scan0 = {})
    { return Creation(bitmap_, Flat::GdipCreateBitmapFromScan0, width, height, stride, format, scan0.Or(nullptr), Out); }
    virtual bool Create(INT width, INT height, Optional<int> format = {})
    {
        return Creation(bitmap_, Flat::GdipCreateBitmapFromScan0, width, height, 0,
                        format.Or(PixelFormat32bppARGB), nullptr, Out);
    }
    virtual bool CreateFromGraphics(INT width, INT height, const Graphics& graphics);
    virtual bool CreateFromGdiDib(const BITMAPINFO* info, void* bits)
    { return Creation(bitmap_, Flat::GdipCreateBitmapFromGdiDib, info, bits, Out); }
    virtual bool CreateFromHBITMAP(HBITMAP bitmap, Optional<HPALETTE> palette = {})
    { return Creation(bitmap_, Flat::GdipCreateBitmapFromHBITMAP, bitmap, palette.Or(nullptr), Out); }
    // The icon stays the caller's.
    virtual bool CreateFromHICON(HICON icon) { return Creation(bitmap_, Flat::GdipCreateBitmapFromHICON, icon, Out); }
    // A resource name, or an integer identifier made with MAKEINTRESOURCEA, which goes to
    // GDI+ unchanged.
    virtual bool CreateFromResource(HINSTANCE instance, const char* name);
    // A new GDI bitmap, the caller's to delete; transparent pixels over the background.
    virtual HBITMAP GetHBITMAP(Optional<Gdiplus::ARGB> background = {})
    { return Get(Flat::GdipCreateHBITMAPFromBitmap, bitmap_, Out, background.Or(0)); }
    // A new icon, the caller's to destroy.
    virtual HICON GetHICON() { return Get(Flat::GdipCreateHICONFromBitmap, bitmap_, Out); }
    virtual bool CloneArea(const RectF& area, int format, Bitmap& target)
    {
        return IntoObject(target, Flat::GdipCloneBitmapArea, area.X, area.Y, area.Width, area.Height, format,
                          bitmap_, Out);
    }
    virtual bool LockBits(const Rect& area, UINT flags, int format, BitmapData& data)
    { return Action(Flat::GdipBitmapLockBits, bitmap_, area, flags, format, data); }
    virtual bool UnlockBits(BitmapData& data) { return Action(Flat::GdipBitmapUnlockBits, bitmap_, data); }
    // 0 outside the bitmap, or without one.
    virtual Gdiplus::ARGB GetPixel(INT x, INT y) { return Get(Flat::GdipBitmapGetPixel, bitmap_, x, y, Out); }
    virtual bool SetPixel(INT x, INT y, Gdiplus::ARGB colour) { return Action(Flat::GdipBitmapSetPixel, bitmap_, x, y, colour); }
    virtual bool SetResolution(float horizontal, float vertical)
    { return Action(Flat::GdipBitmapSetResolution, bitmap_, horizontal, vertical); }

private:
    Gdiplus::GpBitmap* bitmap_ = nullptr;
};

} // namespace Drawing

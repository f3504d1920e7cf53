#pragma once
// A copy of a bitmap prepared for fast drawing on one graphics context. Only Delete releases
// it: destroying the object leaves the native cached bitmap alive, and every user deletes it
// as soon as it has drawn it.

#include "drawing/GdipObject.h"

namespace Drawing {

class Bitmap;
class Graphics;

class CachedBitmap final : public GdipObject {
public:
    using NativeType = Gdiplus::GpCachedBitmap;

    virtual bool Delete() { return Deletion(cached_, Flat::GdipDeleteCachedBitmap); }
    // The native copy is all the object keeps: it refers to neither the bitmap nor the context.
    virtual bool Create(const Bitmap& bitmap, const Graphics& graphics);

protected:
    void StoreHandle(Handle handle) override { cached_ = static_cast<Gdiplus::GpCachedBitmap*>(handle); }

private:
    Gdiplus::GpCachedBitmap* cached_ = nullptr;
};

} // namespace Drawing

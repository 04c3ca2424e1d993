// The end-to-end checks' one look at the screen: a region of the X server's screen as a PNG file.
// It asks the server for the region alone, where ImageMagick's import fetched the whole screen at
// every look (a tenth of a second each), and the checks look thousands of times while they wait.
// Neither Qt nor ImageMagick: loading either takes longer than the look itself.
//
//   grab_region X Y WIDTH HEIGHT OUT.png
#include <png.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{
    int fail(const char* what)
    {
        std::fprintf(stderr, "grab_region: %s\n", what);
        return 1;
    }

    bool number(const char* text, long lowest, long& value)
    {
        char* end = nullptr;
        value = std::strtol(text, &end, 10);
        return *text != '\0' && *end == '\0' && value >= lowest && value <= 32767;
    }
}

int main(int argc, char** argv)
{
    long x = 0, y = 0, width = 0, height = 0;
    if (argc != 6 || !number(argv[1], 0, x) || !number(argv[2], 0, y) || !number(argv[3], 1, width)
        || !number(argv[4], 1, height))
        return fail("usage: grab_region X Y WIDTH HEIGHT OUT.png");

    int screenNumber = 0;
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(xcb_connect(nullptr, &screenNumber),
                                                                                  xcb_disconnect);
    if (xcb_connection_has_error(connection.get()))
        return fail("no X server");
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_screen_t* screen = screens.data;
    if (x + width > screen->width_in_pixels || y + height > screen->height_in_pixels)
        return fail("the region is not on the screen");

    // A 24-bit screen's pixels as 32-bit words, blue in the lowest byte; another layout would need a
    // conversion that no check's server has.
    const xcb_visualtype_t* visual = nullptr;
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem && !visual; xcb_depth_next(&depths))
    {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals))
        {
            if (visuals.data->visual_id == screen->root_visual)
            {
                visual = visuals.data;
                break;
            }
        }
    }
    if (!visual || screen->root_depth != 24 || visual->red_mask != 0xff0000 || visual->green_mask != 0xff00
        || visual->blue_mask != 0xff)
        return fail("the screen is not 24-bit RGB");

    const xcb_get_image_cookie_t cookie = xcb_get_image(connection.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root,
                                                        int16_t(x), int16_t(y), uint16_t(width), uint16_t(height), ~0u);
    const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
        xcb_get_image_reply(connection.get(), cookie, nullptr), std::free);
    if (!reply)
        return fail("the X server gave no picture");
    const int length = xcb_get_image_data_length(reply.get());
    if (length != width * height * 4)
        return fail("the X server's picture is not 32 bits a pixel");

    // Blue, green and red of each pixel, the fourth byte dropped in place.
    png_byte* const pixels = xcb_get_image_data(reply.get());
    for (long i = 0; i < width * height; ++i)
    {
        for (int channel = 0; channel < 3; ++channel)
            pixels[3 * i + channel] = pixels[4 * i + channel];
    }
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_BGR;
    if (!png_image_write_to_file(&image, argv[5], 0, pixels, 0, nullptr))
        return fail(image.message);
    return 0;
}

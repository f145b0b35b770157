// Debian ships stb's implementations compiled into libstb, which the browser build cannot link:
// there they are compiled here from the same headers.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>

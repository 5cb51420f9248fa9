/* The channels of a cutter maker's USB library as the tests play them: channel 0 is the file
   named by CALQUERIX_TEST_USB_OUT, channel 1 the null device. */
#include <fcntl.h>
#include <stdlib.h>

int GITK_OpenUsb(int unused, int channel, int flags)
{
    (void)unused;
    (void)flags;
    if (channel == 1)
        return open("/dev/null", O_RDWR);
    const char* path = getenv("CALQUERIX_TEST_USB_OUT");
    return path ? open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600) : -1;
}

/* A cutter maker's USB library as the tests play it: the device is a file named by
   CALQUERIX_TEST_USB_OUT, which receives every byte sent. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

static FILE* device;

intptr_t OpenUSBDevice(void)
{
    const char* path = getenv("CALQUERIX_TEST_USB_OUT");
    device = path ? fopen(path, "wb") : NULL;
    return device ? 42 : 0;
}

int SendDataToUSBDevice(intptr_t handle, const unsigned char* bytes, int count)
{
    if (handle != 42 || !device || count < 0)
        return 1;
    return fwrite(bytes, 1, (size_t)count, device) == (size_t)count ? 0 : 1;
}

#ifndef WITHOUT_CLOSE
void CloseUSBDevice(intptr_t handle)
{
    if (handle == 42 && device) {
        fclose(device);
        device = NULL;
    }
}
#endif

// A shared library that is no Qt plugin at all.
extern "C" __attribute__((visibility("default"))) int oxaNotAPlugin()
{
    return 42;
}

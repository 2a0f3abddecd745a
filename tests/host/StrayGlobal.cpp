// A counter kept between calls at file scope: the writable data check must refuse it.
namespace {
int StrayCount = 0;
}  // namespace

int NextStrayCount() { return ++StrayCount; }

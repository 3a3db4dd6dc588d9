// Keeps the library non-empty while its services arrive.
namespace Base {
int libraryRevision() { return 1; }
}  // namespace Base

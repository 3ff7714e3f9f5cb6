// Linked with the whole of one game library and only the libraries below it,
// so that the link fails when the library calls into a folder above it.
int main() {
    return 0;
}

// Linked with every object of one skin module and only what the module links: an object that
// calls into a module it does not link leaves an undefined reference, and the build stops.
int main() { return 0; }

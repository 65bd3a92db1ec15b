// The entry of the link checks (kq_hold_floors in cmake/KQ.cmake): never run.
int main() { return 0; }

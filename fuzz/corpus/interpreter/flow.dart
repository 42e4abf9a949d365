Future<int> f() async => 1;
var x = await f();
switch (x) { case 1: x++; break; default: x--; }
while (x < 5) x++;
do { x--; } while (x > 0);

Future<int> twice(int v) async { await Future.delayed(Duration(milliseconds: 1)); return v * 2; }
var log = [];
try { log.add(await twice(await Future.value(2))); } catch (e) { log.add(e); } finally { log.add('f'); }
for (var i = 0; i < 3; i++) { log.add(await Future.value(i).then((v) => v + 1)); }
await Future.wait([twice(1), Future.error('x').catchError((e) => 0)]);
DateTime.utc(2024, 13, 1).add(Duration(days: 1, hours: -1)).toIso8601String();

\
S\
./s\
ts\
import x = require(
'y');
const d = await r.json();

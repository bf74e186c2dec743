"/x"\
My$Schema\
./s\
js\
import {
  a,
} from "a";

let v = await   r.json (　);
return await q.json( )
